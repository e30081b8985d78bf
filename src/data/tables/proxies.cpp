/*
 * Builds what some tables need beyond their plain rows: lists by group or type, two arms made in
 * code, and the choice of the text file by language. The grouping loaders run the base loader
 * first, then rebuild their lists from `instance`, whatever the result was. Lookups return
 * pointers into those lists, which the next load invalidates.
 */
#include "data/tables/proxies.h"

#include <filesystem>

namespace QV::Data {
namespace {

/// The rows of a map by their group, each group in the map's order. `pick` gives what a group lists.
template <class Row, class Listed, class Pick>
void groupRows(const RowMap<int, Row>& rows, std::map<int, std::vector<Listed>>& group, Pick pick) {
    // Without this, a second load would append every row again.
    group.clear();
    for (const auto& [key, row] : rows)
        group[row.GroupID].push_back(pick(row));
}

template <class Listed>
const std::vector<Listed>* findGroup(const std::map<int, std::vector<Listed>>& group, int groupId) {
    // Uses `find` so that asking for an unknown group does not create an empty one.
    const auto found = group.find(groupId);
    return found == group.end() ? nullptr : &found->second;
}

struct BuiltInArm {
    int ID;
    int Buy; ///< coins
};

constexpr BuiltInArm builtInArms[]{{1, 0}, {2, 500000}};

constexpr const char* defaultLanguage = "English";

} // namespace

// Both arms share their model and mount and differ in id and price. Loading again replaces the
// rows under the same ids.
bool ArmCfgProxy::loadFromConfig() {
    for (const BuiltInArm& arm : builtInArms) {
        ProArmCfg row;
        row.ID = arm.ID;
        row.ResourceName = "Arm";
        row.BowNodeName = "weapon_mount";
        row.Buy = arm.Buy;
        instance.store(row.ID, row);
    }
    return true;
}

bool ItemEffectProxy::loadFromConfig() {
    const bool read = ArrayProtoBase::loadFromConfig();
    group.clear();
    // Runs through `Max` itself. A row whose type lies outside this range stays in `instance` but
    // is in no list.
    for (int type = static_cast<int>(Enum_EffectType::none); type <= static_cast<int>(Enum_EffectType::Max);
         ++type) {
        // Creates the list even when no row has the type, which is why `first` also checks for an
        // empty one.
        std::vector<ProItemEffect>& ofType = group[static_cast<Enum_EffectType>(type)];
        for (const ProItemEffect& row : instance)
            if (row.EffectType == static_cast<Enum_EffectType>(type))
                ofType.push_back(row);
    }
    return read;
}

const ProItemEffect* ItemEffectProxy::first(Enum_EffectType type) const {
    const auto found = group.find(type);
    return found == group.end() || found->second.empty() ? nullptr : &found->second.front();
}

bool RoundFactorProxy::loadFromConfig() {
    const bool read = KVProtoBase::loadFromConfig();
    groupRows(instance, group, [](const ProRoundFactorGCfg& row) { return row; });
    return read;
}

const std::vector<ProRoundFactorGCfg>* RoundFactorProxy::getGroup(int groupId) const {
    return findGroup(group, groupId);
}

bool TargetGroupProxy::loadFromConfig() {
    const bool read = KVProtoBase::loadFromConfig();
    groupRows(instance, group, [](const ProTargetGroupCfg& row) { return row; });
    return read;
}

const std::vector<ProTargetGroupCfg>* TargetGroupProxy::getByGroup(int groupId) const {
    return findGroup(group, groupId);
}

bool TargetScoreProxy::loadFromConfig() {
    const bool read = KVProtoBase::loadFromConfig();
    // Keeps only the scores; equal ones in a group all stay and all count in `getByGroupCnt`.
    groupRows(instance, group, [](const ProTargetScore& row) { return row.Score; });
    return read;
}

const std::vector<int>* TargetScoreProxy::getByGroup(int groupId) const {
    return findGroup(group, groupId);
}

int TargetScoreProxy::getByGroupCnt(int groupId) const {
    const std::vector<int>* scores = getByGroup(groupId);
    return scores ? static_cast<int>(scores->size()) : 0;
}

std::string StringProxy::configFileName() const {
    // The language has to be set before the first call, as a later change no longer affects the
    // name. With "Chinese" the choice is text/text_Chinese.cfg if it exists, else
    // text/text_English.cfg, which is not checked.
    if (fileName.empty()) {
        const std::string own = "text/text_" + language + ".cfg";
        fileName = std::filesystem::exists(getBasePath(configFolder + own))
                       ? own
                       : std::string("text/text_") + defaultLanguage + ".cfg";
    }
    return fileName;
}

std::string StringProxy::Text(int id) const {
    const StringConfigData* row = get(id);
    return row ? row->text : std::string();
}

void StringProxy::setSystemLanguage(std::string_view name) {
    // Other names pass unchanged and become part of the file name.
    language = name == "ChineseSimplified" || name == "ChineseTraditional" ? "Chinese" : std::string(name);
}

} // namespace QV::Data
