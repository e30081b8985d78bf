/*
 * Makes the game's data proxies, keeps them by type and source, and has the tables read into them.
 * The constructor creates the proxies from the list below but reads no table, so DataReady starts
 * false. ReadLocalFile later loads the tables in list order and raises the flag. Lookups hand out
 * raw pointers to proxies that the maps go on owning.
 */
#include "data/data_core.h"

#include "data/install/device_info.h"
#include "data/profile/local_io_manager.h"
#include "engine/core/log.h"
#include "sdk/vombrel_sdk.h"

#include <array>

namespace {

using namespace QV::Data;

/// A class that is marked as a proxy, and how to make one. A proxy of the wrong kind for its source
/// gives an empty entry.
struct ProxyClass {
    ModleAttribute attribute;
    std::type_index type;
    // Plain function pointers, so building the list makes no proxy; Initialize calls the one that
    // suits the source.
    std::shared_ptr<ConfigBase> (*makeConfig)();
    std::shared_ptr<IModelNetwork> (*makeNetwork)();
};

template <class T, class Base>
std::shared_ptr<Base> make() {
    // Decided at compile time, so a class not derived from Base still compiles here:
    // make<PlayerProxy, ConfigBase> would simply return null if PlayerProxy were no ConfigBase.
    if constexpr (std::derived_from<T, Base>)
        return std::make_shared<T>();
    else
        return nullptr;
}

template <class T>
ProxyClass proxyClass(DataSource source) {
    return {{source}, typeid(T), &make<T, ConfigBase>, &make<T, IModelNetwork>};
}

/// Every proxy class in the order of its definition, which is the order in which the tables are read.
const std::array proxyClasses{
    proxyClass<AimParamProxy>(DataSource::FromLocal),
    proxyClass<ChallengeProxy>(DataSource::FromLocal),
    proxyClass<BowCfgProxy>(DataSource::FromLocal),
    proxyClass<CrosshairCfgProxy>(DataSource::FromLocal),
    proxyClass<ArmCfgProxy>(DataSource::FromLocal),
    proxyClass<ArrowCfgProxy>(DataSource::FromLocal),
    proxyClass<FieldDataProxy>(DataSource::FromLocal),
    proxyClass<FieldShapeProxy>(DataSource::FromLocal),
    proxyClass<ItemEffectProxy>(DataSource::FromLocal),
    proxyClass<PlayerProxy>(DataSource::FromNetwork),
    proxyClass<RoundFactorProxy>(DataSource::FromLocal),
    proxyClass<SoundProxy>(DataSource::FromLocal),
    proxyClass<StringProxy>(DataSource::FromLocal),
    proxyClass<TargetAnimMissingProxy>(DataSource::FromLocal),
    proxyClass<TargetGroupProxy>(DataSource::FromLocal),
    proxyClass<TargetMissingProxy>(DataSource::FromLocal),
    proxyClass<TargetDataProxy>(DataSource::FromLocal),
    proxyClass<TargetEffectProxy>(DataSource::FromLocal),
    proxyClass<TargetShapeProxy>(DataSource::FromLocal),
    proxyClass<TargetScoreProxy>(DataSource::FromLocal),
    proxyClass<TerroristProxy>(DataSource::FromLocal),
};

template <class Base>
Base* lookUp(const RowMap<std::type_index, std::shared_ptr<Base>>& proxies, std::type_index type) {
    // Null means either that the type is not in this map or that its entry is empty; callers
    // cannot tell the two apart.
    const std::shared_ptr<Base>* found = proxies.find(type);
    return found ? found->get() : nullptr;
}

/// Each table, in order; the result of a single table does not matter here.
void readAll(const RowMap<std::type_index, std::shared_ptr<ConfigBase>>& proxies) {
    for (const auto& [type, proxy] : proxies)
        if (proxy)
            proxy->loadFromConfig();
}

} // namespace

DataCore::DataCore() {
    Initialize();
    io = &LocalIOManager::getInstance(DeviceInfo::PersistRootPath());
    DataReady = false;
}

void DataCore::Initialize() {
    for (const ProxyClass& proxy : proxyClasses) {
        // The source picks both the maker and the map: AimParamProxy, marked FromLocal, is made as
        // a ConfigBase and goes into modelCfg.
        switch (proxy.attribute.type) {
        case DataSource::FromBoth: modelBoth.store(proxy.type, proxy.makeConfig()); break;
        case DataSource::FromLocal: modelCfg.store(proxy.type, proxy.makeConfig()); break;
        case DataSource::FromNetwork: modelNet.store(proxy.type, proxy.makeNetwork()); break;
        }
    }
}

void DataCore::setEngineCfg(const EngineCfg& cfg) {
    engineCfg = cfg;
    version.emplace(VombrelSdk::GetUserUuid(), cfg);
    // curVersion is shared by all config proxies, so it is taken from the version just built,
    // never from the one it replaces.
    ConfigBase::curVersion = version->kindOfVersion();
}

void DataCore::ReadLocalFile() {
    try {
        readAll(modelCfg);
        readAll(modelBoth);
        // Reached only when both passes end without an exception. A throw skips the tables still
        // to come and leaves the flag as it was, while tables already read keep their rows.
        DataReady = true;
    } catch (const std::exception& error) {
        engine::log::error("The tables cannot be read: {}", error.what());
    }
}

ConfigBase* DataCore::configProxy(std::type_index type, DataSource ds) const {
    switch (ds) {
    case DataSource::FromBoth: return lookUp(modelBoth, type);
    case DataSource::FromLocal: return lookUp(modelCfg, type);
    // Network proxies are no ConfigBase entries, so FromNetwork gives null here; networkProxy
    // finds them.
    default: return nullptr;
    }
}

IModelNetwork* DataCore::networkProxy(std::type_index type) const {
    return lookUp(modelNet, type);
}
