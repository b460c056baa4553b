// Membership in a short list written at the call site: IsOneOf(country, {kTW, kCN}).
#pragma once

#include <initializer_list>
#include <type_traits>

namespace addr {

// The list takes the type of `value`, so that enumerators of another enum
// (country names for an int index) convert to it.
template <typename T>
constexpr bool IsOneOf(T value, std::initializer_list<std::type_identity_t<T>> set) {
  for (const auto& member : set) {
    if (member == value) return true;
  }
  return false;
}

}  // namespace addr
