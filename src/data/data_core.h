#pragma once

#include "data/data_source.h"
#include "data/install/ab_version.h"
#include "data/install/engine_cfg.h"
#include "data/profile/player_proxy.h"
#include "data/tables/proxies.h"
#include "framework/boot/core.h"
#include "framework/lifetime/singleton.h"

#include <atomic>
#include <memory>
#include <optional>
#include <typeindex>

class LocalIOManager;

/// The registry of the game's data: one proxy for each table, the player's profile, the package's
/// configuration and the A/B group. `Core::Initialize` creates it, on the main thread.
class DataCore final : public Singleton<DataCore> {
public:
    /// Creates every proxy, which loads the profile. The tables stay empty until `ReadLocalFile`. Throws
    /// when a proxy cannot be made, or when the save files cannot be kept.
    DataCore();

    /// Keeps the package's configuration, settles the A/B group from the user's id, and makes the tables
    /// be read for that group.
    void setEngineCfg(const EngineCfg& cfg);

    /// Reads every table, in the order in which the proxies were made, and sets `DataReady` unless a
    /// table's file is there and cannot be opened: that ends the reading, leaves the later tables empty
    /// and is logged. It runs on the worker at start-up; nobody looks at a table before "cred".
    void ReadLocalFile();

    /// A table's proxy. Null when `T` is not a proxy of that source; the profile is none.
    template <class T>
    T* getConfigProxy(DataSource ds = DataSource::FromLocal) const {
        return dynamic_cast<T*>(configProxy(typeid(T), ds));
    }

    /// The profile's proxy, or null for a class that is none.
    template <class T>
    T* getNetworkProxy() const {
        return dynamic_cast<T*>(networkProxy(typeid(T)));
    }

    LocalIOManager& ioMgr() const { return *io; }
    const EngineCfg& engCfg() const { return engineCfg; }
    /// Null until `setEngineCfg`.
    ABVersion* abVer() { return version ? &*version : nullptr; }

    /// Written by the worker, and read on the main thread once it has finished.
    std::atomic<bool> DataReady = false;

private:
    template <class Base>
    using Proxies = QV::Data::RowMap<std::type_index, std::shared_ptr<Base>>;

    /// Makes one proxy of each class that is marked as one, in the order of their definition.
    void Initialize();
    QV::Data::ConfigBase* configProxy(std::type_index type, DataSource ds) const;
    QV::Data::IModelNetwork* networkProxy(std::type_index type) const;

    Proxies<QV::Data::IModelNetwork> modelNet;
    Proxies<QV::Data::ConfigBase> modelCfg;
    /// No class is marked for both sources, so this stays empty.
    Proxies<QV::Data::ConfigBase> modelBoth;
    LocalIOManager* io = nullptr;
    EngineCfg engineCfg;
    std::optional<ABVersion> version;
};

/// A table: `Proxy<BowCfgProxy>()->get(id)`. Null until the game has booted.
template <class T>
const T* Proxy() {
    return Core::DCore ? Core::DCore->getConfigProxy<T>() : nullptr;
}

/// The profile: `RuntimeProxy<PlayerProxy>()->curGold()`. Null until the game has booted.
template <class T>
T* RuntimeProxy() {
    return Core::DCore ? Core::DCore->getNetworkProxy<T>() : nullptr;
}
