#pragma once
// The simple name of a type, without namespaces or template arguments' namespaces, known at
// compile time: TypeName<game::GameConfig>() is "GameConfig". Save-file names, pool keys and
// asset names are built from it.

#include <string_view>

namespace engine {
namespace detail {

template <typename T>
constexpr std::string_view RawTypeName() {
#if defined(__clang__) || defined(__GNUC__)
  return __PRETTY_FUNCTION__;
#else
#error "TypeName needs __PRETTY_FUNCTION__"
#endif
}

// Strips the "... [with T = " / "[T = " wrapper and the namespaces of the outermost name.
constexpr std::string_view SimplifyTypeName(std::string_view pretty) {
  std::string_view marker = "T = ";
  auto start = pretty.find(marker);
  if (start == std::string_view::npos) return pretty;
  start += marker.size();
  auto end = pretty.find_first_of(";]", start);
  std::string_view full = pretty.substr(start, end - start);
  // Cut namespaces, but only those before any template argument list.
  auto angle = full.find('<');
  std::string_view head = full.substr(0, angle);
  auto colon = head.rfind("::");
  if (colon != std::string_view::npos) full.remove_prefix(colon + 2);
  if (full.substr(0, 6) == "class ") full.remove_prefix(6);
  if (full.substr(0, 7) == "struct ") full.remove_prefix(7);
  return full;
}

}  // namespace detail

template <typename T>
constexpr std::string_view TypeName() {
  return detail::SimplifyTypeName(detail::RawTypeName<T>());
}

}  // namespace engine
