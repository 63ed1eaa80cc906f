#pragma once
// A link is a call that code built earlier makes into code built later: the later code fills it in, and until
// then the link gives its own "unset" answer, so a caller never checks it first. Links come in groups, one
// struct per subsystem that answers them; each link is declared once, with its unset answer as its initializer,
// and assigning a fresh group unsets every link of it (register that with the process reset):
//
//   struct ShopLinks {
//     engine::Link<void(const std::string& menu)> openMenu;  // unset: does nothing
//     engine::Link<int()> coins{0};                          // unset: answers 0 (a bare Link answers R{})
//     engine::Link<std::string(const std::string& id)> name{[](const std::string& id) { return id; }};
//   };
//   ShopLinks shop;  // in the source file:
//   const bool registered = engine::ProcessState::RegisterReset("ShopLinks", [] { shop = ShopLinks{}; });
//
//   shop.coins = [] { return wallet.Coins(); };  // set by the code that answers it
//   int coins = shop.coins();                    // 0 until then
//
// An answer that cannot tell either may hand the question back: `return shop.coins.Unset();`.

#include <functional>
#include <type_traits>
#include <utility>

namespace engine {

template <class Signature>
class Link;

template <class R, class... Args>
class Link<R(Args...)> {
 public:
  using Function = std::function<R(Args...)>;

  // Unset: does nothing, or answers R{}.
  Link() = default;
  // Unset: answers what the function answers.
  template <class F>
    requires std::is_invocable_r_v<R, F&, Args...>
  explicit Link(F unset) : unset_(std::move(unset)) {}
  // Unset: answers the value.
  template <class V>
    requires(!std::is_invocable_v<V&, Args...> && std::is_constructible_v<R, V>)
  explicit Link(V value) : unset_([answer = R(std::move(value))](Args...) { return answer; }) {}

  // Sets the answer; an empty function unsets the link.
  Link& operator=(Function answer) {
    answer_ = std::move(answer);
    return *this;
  }

  R operator()(Args... args) const {
    if (answer_) return answer_(std::forward<Args>(args)...);
    return Unset(std::forward<Args>(args)...);
  }

  // What the link answers while unset.
  R Unset(Args... args) const {
    if (unset_) return unset_(std::forward<Args>(args)...);
    if constexpr (!std::is_void_v<R>) return R{};
  }

  bool isSet() const { return static_cast<bool>(answer_); }

 private:
  Function unset_;
  Function answer_;
};

}  // namespace engine
