#pragma once

#include "data/common_defines.h"
#include "engine/assets/asset_source.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "targets/target_attribs.h"

class TargetManager;

/// The assets of kind `T` that a target has for each of its events, loaded from the texts of its effect row.
template <class T>
class TargetEffectObject {
public:
    /// In the order of the text. One that did not load is null.
    using Assets = std::vector<std::shared_ptr<T>>;

    static constexpr std::string_view Eff_Base = "TargetsEtc";

    virtual ~TargetEffectObject() = default;

    /// `SpecOne` lists effects by name, with commas between.
    virtual void load(TargetManager& /*targetMgr*/, TargetEffStatus status, std::string_view SpecOne) {
        if (CommonDefines::IsEmptyString(SpecOne))
            return;
        Assets assets;
        for (const std::string& name : engine::split(SpecOne, ','))
            assets.push_back(name.empty() ? nullptr : loadEffect("Prefabs/Effect/effects/" + name));
        m_FxSampe[status] = std::move(assets);
    }

    /// Null when nothing was loaded for the event.
    virtual const Assets* getTargetEffect(TargetEffStatus status) const {
        const auto found = m_FxSampe.find(status);
        return found == m_FxSampe.end() ? nullptr : &found->second;
    }

    virtual void clearAll() { m_FxSampe.clear(); }

protected:
    std::map<TargetEffStatus, Assets> m_FxSampe;

private:
    static std::shared_ptr<T> loadEffect(const std::string& path) {
        auto asset = std::dynamic_pointer_cast<T>(engine::resources().load(path));
        if (!asset)
            engine::log::warning("fullpath : {}", path);
        return asset;
    }
};
