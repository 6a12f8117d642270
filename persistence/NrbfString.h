#pragma once
// A binary object-serialization stream ([MS-NRBF]) whose root is one string: the
// serialization header, one string record and the message end. The reader takes nothing
// else and never trusts a length it has not checked against the bytes left.

#include <stdexcept>
#include <string>
#include <string_view>

class NrbfError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace nrbf {

// The stream of `text` (UTF-8 bytes, at most 2^31 - 1 of them).
std::string WriteString(std::string_view text);

// The text of a stream made by WriteString; throws NrbfError on anything else.
std::string ReadString(std::string_view stream);

}  // namespace nrbf
