#pragma once

#include "engine/mvc/mediator.h"

#include <map>
#include <string>

/// A register of objects by key.
template <class TK, class TV>
class BasicObjcetManager {
public:
    /// Replaces what the key had. True when the key is new.
    bool signIn(const TK& key, TV value) { return collection.insert_or_assign(key, std::move(value)).second; }
    /// True when the key was there.
    bool signOut(const TK& key) { return collection.erase(key) > 0; }

protected:
    std::map<TK, TV> collection;
};

/// The mediators of the screens that exist now, by name.
class MediatorManager : public BasicObjcetManager<std::string, engine::Ref<engine::mvc::Mediator>> {};
