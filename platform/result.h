#pragma once
// How a failure travels inside the program: the cause as a std::error_code (the system's error
// numbers, or the program's own causes such as FileProblem), with a value on success. What the
// user is told is made from the cause at the edges: the windows and the command line.
#include <cassert>
#include <type_traits>
#include <system_error>
#include <utility>
#include <variant>

namespace rf {

// Success, or the cause of a failure.
struct [[nodiscard]] Result {
  std::error_code error;
  explicit operator bool() const { return !error; }
};

// A value, or the cause of a failure.
template <class T>
class [[nodiscard]] ResultOr {
 public:
  ResultOr(T value) : state_(std::move(value)) {}                     // NOLINT: a value is a success
  ResultOr(std::error_code error) : state_(error) { assert(error); }  // NOLINT: a cause is a failure
  template <class Enum, std::enable_if_t<std::is_error_code_enum_v<Enum>, int> = 0>
  ResultOr(Enum cause) : ResultOr(std::error_code(make_error_code(cause))) {}  // NOLINT

  explicit operator bool() const { return std::holds_alternative<T>(state_); }

  // The cause; empty on success.
  std::error_code error() const { return *this ? std::error_code() : std::get<std::error_code>(state_); }

  const T& operator*() const& { return std::get<T>(state_); }
  T& operator*() & { return std::get<T>(state_); }
  T&& operator*() && { return std::get<T>(std::move(state_)); }
  const T* operator->() const { return &std::get<T>(state_); }
  T* operator->() { return &std::get<T>(state_); }

 private:
  std::variant<T, std::error_code> state_;
};

}  // namespace rf
