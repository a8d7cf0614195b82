#pragma once
// The one boundary between commands and the exceptions they may raise. Every menu command, button
// and slot that runs document code is wrapped with guarded(); the application's notify() catches
// whatever still escapes. Both hand the exception to the installed handler (the main window's
// WAppEventException), which decides on the report.
#include <QString>

#include <exception>
#include <functional>
#include <type_traits>

namespace larime::ui {

using ExceptionHandler = std::function<void(const std::exception*)>;  // nullptr: not a std::exception

// Installs the handler (the main window does this); returns the previous one.
ExceptionHandler setExceptionHandler(ExceptionHandler handler);
// Hands an exception to the handler, or to the developer log when none is installed. Never throws.
void handleException(const std::exception* e) noexcept;

// Runs a command; an exception ends in handleException. Returns false when one was raised.
bool guarded(const std::function<void()>& command) noexcept;

// Calls f with the arguments it takes, guarded. A separate template, not an if constexpr inside the
// slot lambda: there f() does not depend on the slot's arguments, and clang checks it eagerly.
template <class F, class... Args>
void callGuarded(const F& f, Args&&... args) {
  if constexpr (std::is_invocable_v<const F&, Args...>)
    guarded([&] { f(std::forward<Args>(args)...); });
  else
    guarded([&] { f(); });
}

// Wraps a slot so that it runs guarded: connect(a, &A::triggered, guard([=]{ ... })). Signal
// arguments the slot does not take are dropped, as Qt does for plain slots.
template <class F>
auto guard(F f) {
  return [f = std::move(f)](auto&&... args) { callGuarded(f, std::forward<decltype(args)>(args)...); };
}

}  // namespace larime::ui
