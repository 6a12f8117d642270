#pragma once
// A named-event bus per class: X derives from Node<X>, is X's scene singleton, and owns one
// table of callbacks by string key shared by every user of X. Raising a key calls its
// callbacks in subscription order; a callback subscribed to the key during the raise is
// called in the same raise. There is no unsubscribe.

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/WorldLocal.h"
#include "foundation/VoDelegate.h"
#include "foundation/VoSingleton.h"

template <typename T>
class Node : public VoSingleton<T> {
 public:
  using Callback = std::function<void()>;

  static void On(const std::string& eventKey, Callback callback) {
    Events()[eventKey].push_back(std::move(callback));
  }
  static void On(const std::vector<std::string>& eventKeys, const Callback& callback) {
    for (const std::string& key : eventKeys) On(key, callback);
  }
  template <typename... Keys>
  requires(sizeof...(Keys) > 0 && (std::is_convertible_v<Keys, std::string> &&
                                   ...)) static void On(const Callback& callback,
                                                        const Keys&... eventKeys) {
    (On(std::string(eventKeys), callback), ...);
  }

  static void Emit(const std::string& eventKey) {
    auto& table = Events();
    auto it = table.find(eventKey);
    if (it == table.end()) return;
    // The list may grow while it is raised; read its length afresh before each call, and call
    // a copy, since growing may move the stored callbacks. (A map entry's address survives
    // the map growing, so the reference stays good.)
    std::vector<Callback>& list = it->second;
    for (size_t i = 0; i < list.size(); ++i) {
      Callback callback = list[i];
      VoDelegate::InvokeSafe(callback);
    }
  }

 private:
  static std::unordered_map<std::string, std::vector<Callback>>& Events() { return events.get(); }
  inline static engine::WorldLocal<std::unordered_map<std::string, std::vector<Callback>>> events;
};
