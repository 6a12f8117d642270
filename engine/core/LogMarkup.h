#pragma once
// Colour markup in log lines: "<color=#rrggbb>text</color>" (also #rgb, #rgba and #rrggbbaa;
// the alpha is ignored), nested or one after another. The log keeps the text as written; only
// what goes to stderr is rendered: in 24-bit ANSI colour on a terminal, without the tags
// anywhere else.

#include <string>
#include <string_view>

namespace engine {

// `text` with its colour tags turned into ANSI colour sequences (`ansi`) or dropped. A tag with
// a value that is no hex colour is dropped all the same, uncoloured; a closing tag that closes
// nothing stays as it is.
std::string RenderLogMarkup(std::string_view text, bool ansi);

// Whether stderr is a terminal that should get colour: a TTY, with NO_COLOR unset and TERM not
// "dumb".
bool StderrWantsColour();

}  // namespace engine
