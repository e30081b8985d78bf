/*
 * Turns the player's record into JSON text and back by way of an ordered JSON tree. Writing runs
 * from toJson() through record(), which sets the names and their order; reading runs from
 * fromJson() through parseRecord(), which fills a default record with the members it finds. The
 * names are spelt out on both sides and must match. The helpers report bad input by throwing, and
 * fromJson() turns what they throw into a runtime_error.
 */
#include "data/profile/local_user_data.h"

#include "framework/util/json_numbers.h"

#include <nlohmann/json.hpp>

#include <array>
#include <stdexcept>
#include <type_traits>
#include <vector>

namespace {

using Json = nlohmann::ordered_json;

// Indexed by the value of `Hand` when writing and searched for that index when reading, so the
// order must follow the enumeration.
constexpr std::array<const char*, 2> handNames = {"LeftHand", "RightHand"};

// Writing

Json owned(const LocalUser::Owned& ids) {
    // Null stands for an absent list and [] for an empty one, so the two stay apart when read
    // back.
    return ids ? Json(*ids) : Json(nullptr);
}

/// The masked balance as it lies in memory: `Value` and its four bytes, then the two bytes kept apart.
Json gold(const Int32Fog& amount) {
    // For 70000 the object holds Value 65536, Byte1 to Byte4 as 0, 0, 1, 0, Byte5 as 112 and Byte6
    // as 17: 65536 + 17 * 256 + 112 = 70000.
    Json bytes = Json::object();
    bytes["Value"] = amount.Value;
    for (int number = 1; number <= 4; ++number)
        bytes["Byte" + std::to_string(number)] = amount.Byte(number);
    bytes["Byte5"] = amount.Byte5;
    bytes["Byte6"] = amount.Byte6;
    return bytes;
}

Json medals(const std::optional<std::vector<MedalData>>& list) {
    if (!list)
        return nullptr;
    Json entries = Json::array();
    for (const MedalData& entry : *list)
        entries.push_back(Json{{"ID", entry.ID}, {"Medal", entry.Medal}});
    return entries;
}

Json record(const LocalUser& user) {
    // A braced list of pairs that each begin with a string becomes a JSON object, and ordered_json
    // keeps the members in this order.
    return Json{{"hand", handNames[static_cast<int>(user.hand)]},
                {"mute", user.mute},
                {"level", user.level},
                {"gold", gold(user.gold)},
                {"cur_bow", user.cur_bow},
                {"owned_bow", owned(user.owned_bow)},
                {"cur_arrow", user.cur_arrow},
                {"owned_Arrow", owned(user.owned_Arrow)},
                {"cur_cross_hair", user.cur_cross_hair},
                {"owned_cross_hair", owned(user.owned_cross_hair)},
                {"cur_arm", user.cur_arm},
                {"owned_arm", owned(user.owned_arm)},
                {"levelMedal", medals(user.levelMedal)},
                {"heartUtcTicks", user.heartUtcTicks},
                {"RewardBowId", user.RewardBowId},
                {"RewardCodeCount", user.RewardCodeCount},
                {"hasRate", user.hasRate},
                {"luckOutLevel", user.luckOutLevel}};
}

// Reading. A member that is missing keeps the field's value; one of the wrong type throws.

template <class T>
struct IsList : std::false_type {};
template <class T>
struct IsList<std::vector<T>> : std::true_type {};

/// A number that the field cannot hold throws as a wrong type does.
template <class T>
T valueOf(const Json& value) {
    // C++ counts bool as an integral type. It is kept out here so that it reaches get<bool>(),
    // which takes nothing but true and false.
    if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
        return QV::Util::wholeNumber<T>(value);
    } else if constexpr (IsList<T>::value) {
        T list;
        // Asking for the array type makes any other type throw. A loop over the value itself would
        // take a lone number for a list of one.
        for (const Json& element : value.get_ref<const Json::array_t&>())
            list.push_back(valueOf<typename T::value_type>(element));
        return list;
    } else {
        return value.get<T>();
    }
}

template <class T>
void read(const Json& object, const char* name, T& field) {
    if (const auto member = object.find(name); member != object.end())
        field = valueOf<T>(*member);
}

template <class T>
void read(const Json& object, const char* name, std::optional<T>& field) {
    // A missing member leaves the field alone, null clears it and a list replaces it. Overload
    // resolution prefers this more specialised version for optional fields.
    if (const auto member = object.find(name); member != object.end())
        field = member->is_null() ? std::nullopt : std::optional<T>(valueOf<T>(*member));
}

void readHand(const Json& object, Hand& hand) {
    const auto member = object.find("hand");
    if (member == object.end())
        return;
    // The number is taken as well as the name, so 1 reads like "RightHand". The type check comes
    // first because 1.0 would compare equal to 1.
    if (member->is_number_integer() && (*member == 0 || *member == 1)) {
        hand = static_cast<Hand>(member->get<int>());
        return;
    }
    for (std::size_t index = 0; index < handNames.size(); ++index)
        if (*member == handNames[index]) {
            hand = static_cast<Hand>(index);
            return;
        }
    throw std::runtime_error("\"hand\" is neither \"LeftHand\" nor \"RightHand\"");
}

/// The fields overlap as they do in memory: the bytes of `Value` are laid over it in their order.
void readGold(const Json& object, Int32Fog& amount) {
    const auto member = object.find("gold");
    if (member == object.end())
        return;
    const Json& bytes = *member;
    if (!bytes.is_object())
        throw std::runtime_error("\"gold\" is not an object");
    // Unsigned, so that the masks and shifts below can reach the top byte without touching a sign.
    auto value = static_cast<std::uint32_t>(amount.Value);
    if (const auto whole = bytes.find("Value"); whole != bytes.end())
        value = static_cast<std::uint32_t>(valueOf<int>(*whole));
    for (int number = 1; number <= 4; ++number) {
        std::uint8_t byte = 0;
        if (const auto part = bytes.find("Byte" + std::to_string(number)); part != bytes.end()) {
            byte = valueOf<std::uint8_t>(*part);
            // The old byte is cleared and the new one put in its place, so a single byte wins over
            // "Value": with Value 65536 and Byte3 2 the shift is 16 and the result 131072.
            const int shift = 8 * (number - 1);
            value = (value & ~(0xFFu << shift)) | (static_cast<std::uint32_t>(byte) << shift);
        }
    }
    amount.Value = static_cast<int>(value);
    // toInt32() masks off the two low bytes of `Value`, so the low part of the balance comes from
    // these two alone.
    read(bytes, "Byte5", amount.Byte5);
    read(bytes, "Byte6", amount.Byte6);
}

void readMedals(const Json& object, std::optional<std::vector<MedalData>>& list) {
    const auto member = object.find("levelMedal");
    if (member == object.end())
        return;
    if (member->is_null()) {
        list.reset();
        return;
    }
    // Makes a present but empty list, which is also what [] in the file gives.
    list.emplace();
    for (const Json& entry : member->get_ref<const Json::array_t&>()) {
        MedalData medal;
        read(entry, "ID", medal.ID);
        read(entry, "Medal", medal.Medal);
        list->push_back(medal);
    }
}

LocalUser parseRecord(const Json& object) {
    if (!object.is_object())
        throw std::runtime_error("\"user\" is not an object");
    // Members the file lacks keep the defaults of a new record, not what the player had before:
    // without "heartUtcTicks" the field is -1.
    LocalUser user;
    readHand(object, user.hand);
    read(object, "mute", user.mute);
    read(object, "level", user.level);
    readGold(object, user.gold);
    read(object, "cur_bow", user.cur_bow);
    read(object, "owned_bow", user.owned_bow);
    read(object, "cur_arrow", user.cur_arrow);
    read(object, "owned_Arrow", user.owned_Arrow);
    read(object, "cur_cross_hair", user.cur_cross_hair);
    read(object, "owned_cross_hair", user.owned_cross_hair);
    read(object, "cur_arm", user.cur_arm);
    read(object, "owned_arm", user.owned_arm);
    readMedals(object, user.levelMedal);
    read(object, "heartUtcTicks", user.heartUtcTicks);
    read(object, "RewardBowId", user.RewardBowId);
    read(object, "RewardCodeCount", user.RewardCodeCount);
    read(object, "hasRate", user.hasRate);
    read(object, "luckOutLevel", user.luckOutLevel);
    return user;
}

} // namespace

std::string LocalUserData::toJson() const {
    const Json file{{"user", user ? record(*user) : Json(nullptr)}, {"Path", Path}};
    // The -1 puts everything on one line, and `true` escapes characters beyond ASCII. dump()
    // throws for a string that is not valid UTF-8, so `Path` has to be.
    return file.dump(-1, ' ', true);
}

void LocalUserData::fromJson(std::string_view text) {
    try {
        const Json file = Json::parse(text);
        if (!file.is_object())
            throw std::runtime_error("the save is not one JSON object");
        const auto member = file.find("user");
        // parseRecord() has finished before anything is assigned, so a bad record leaves `user` as
        // it was.
        user = member == file.end() || member->is_null() ? std::nullopt
                                                         : std::optional<LocalUser>(parseRecord(*member));
        // Where the file was written is of no use once it has been read, so a strange value is no harm.
        if (const auto path = file.find("Path"); path != file.end() && path->is_string())
            Path = path->get<std::string>();
    } catch (const nlohmann::json::exception& error) {
        // The library's exceptions do not derive from runtime_error, so a caller that catches the
        // type promised by DataObject would miss them.
        throw std::runtime_error(error.what());
    } catch (const std::logic_error& error) {
        // A number out of its field's range.
        throw std::runtime_error(error.what());
    }
}
