/*
 * Collects small helpers for the node tree, interface hits, rectangle sizes, asset strings and
 * scene changes. The searches by name or layer share one walk that stops at a match, and deletion
 * by name builds on that search. The tag queries refill the shared `rayResults` through
 * `castAtPointer` before they read it. The string helpers share one splitter, and parsing falls
 * back to none or 0 instead of throwing. Missing nodes, components and canvases are accepted and
 * do nothing or give an empty answer.
 */
#include "framework/scene/kiln_utils.h"

#include "engine/animation/animation.h"
#include "engine/host/input.h"
#include "engine/render/particles/particle_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "framework/scene/kiln_anim_utility.h"
#include "framework/state/game_play_fsm.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace {

/// Visits the subtree in pre-order, the root included, and goes no deeper below a node that `match` takes.
template <class Match, class Take>
void walkToMatches(engine::Node& node, const Match& match, const Take& take) {
    if (match(node)) {
        take(node);
        return;
    }
    for (engine::Node* child : node.children())
        walkToMatches(*child, match, take);
}

void setLayerBelow(engine::Node& node, engine::Layer layer) {
    node.forEach([layer](engine::Node& each) { each.setLayer(layer); });
}

// Gives null both for a missing node and for one without a rectangle, so the setters below need a
// single check.
engine::RectTransform* rectOf(engine::Node* object) {
    return object ? object->get<engine::RectTransform>() : nullptr;
}

/// The parts of `text` between the separators, empty ones included.
std::vector<std::string_view> splitAt(std::string_view text, char separator) {
    // The parts are views into `text` and must not outlive it. Two separators give three parts,
    // and an empty text gives one empty part, so the result is never empty.
    std::vector<std::string_view> parts;
    for (std::size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator)) {
        parts.push_back(text.substr(0, at));
        text.remove_prefix(at + 1);
    }
    parts.push_back(text);
    return parts;
}

std::string_view trimmed(std::string_view text) {
    // Only spaces and tabs are trimmed; a line break stays and makes `readNumber` fail.
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

/// Reads a decimal number with "." as its separator, whatever the locale; none when it is not one.
std::optional<float> readNumber(std::string_view text) {
    text = trimmed(text);
    // `std::from_chars` does not accept a leading plus sign, so it is taken off first.
    if (text.starts_with('+'))
        text.remove_prefix(1);
    float value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: "1.5" is a number, but "1.5f" stops before the end and gives
    // none.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

} // namespace

// Searches depth first and starts with the node itself, so a match deep under the first child wins
// over a direct second child.
engine::Node* KilnUtils::FindChild(engine::Node* transform, std::string_view name) {
    if (!transform || name.empty())
        return nullptr;
    if (transform->name() == name)
        return transform;
    for (engine::Node* child : transform->children())
        if (engine::Node* found = FindChild(child, name))
            return found;
    return nullptr;
}

// Appends to `list` without clearing it. A node of the same name inside a match is not listed,
// because the walk does not go below a match.
void KilnUtils::FindChilds(engine::Node* transform, std::string_view name, std::vector<engine::Node*>& list) {
    if (!transform || name.empty())
        return;
    walkToMatches(
        *transform, [name](const engine::Node& node) { return node.name() == name; },
        [&list](engine::Node& node) { list.push_back(&node); });
}

// If the root itself is on the layer, it is the only node added. To reach nodes below it, the
// caller has to start from its children.
void KilnUtils::FindChildren(engine::Node* object, engine::Layer layer, std::vector<engine::Node*>& list) {
    if (!object)
        return;
    walkToMatches(
        *object, [layer](const engine::Node& node) { return node.layer() == layer; },
        [&list](engine::Node& node) { list.push_back(&node); });
}

// The matches are collected before the first is destroyed, so the tree does not change during the
// walk. As no match lies inside another, destroying one does not take a later entry with it. The
// given node goes too if it has the name.
void KilnUtils::DeleteChild(engine::Node* transform, std::string_view name) {
    std::vector<engine::Node*> found;
    FindChilds(transform, name, found);
    for (engine::Node* node : found)
        node->destroy();
}

void KilnUtils::SafeDestroy(engine::Node* object) {
    if (object)
        object->destroy();
}

void KilnUtils::SafeDestroy(engine::Component* object) {
    if (object)
        object->destroy();
}

void KilnUtils::AddChild(engine::Node* child, engine::Node* parent, bool inheritLayer) {
    if (!child || !parent)
        return;
    // The local pose is kept, so the child generally moves in the world to the same place relative
    // to its new parent.
    child->setParent(parent, engine::Keep::LocalPose);
    if (inheritLayer)
        setLayerBelow(*child, parent->layer());
}

void KilnUtils::EnableObjects(std::span<const engine::Ref<engine::Node>> objects, bool active) {
    for (engine::Node* object : objects)
        if (object)
            object->setActive(active);
}

void KilnUtils::EnableParticleSystem(std::span<const engine::Ref<engine::ParticleSystem>> systems,
                                     bool play) {
    for (engine::ParticleSystem* system : systems) {
        if (!system)
            continue;
        if (play)
            system->play();
        else
            system->stop();
    }
}

void KilnUtils::EnableAnimation(std::span<const engine::Ref<engine::Animation>> animations) {
    // Null entries need no check here, since `SafePlayFirst` accepts them.
    for (engine::Animation* animation : animations)
        KilnAnimUtility::SafePlayFirst(animation, 1, 0);
}

bool KilnUtils::IsPointerOverUIObject(std::string_view exceptTag) {
    const std::vector<engine::Node*> hits = engine::EventSystem::raycast(engine::input::pointer());
    // Without an exception, a single hit is enough.
    if (exceptTag.empty())
        return !hits.empty();
    // One hit with another tag is enough: if `exceptTag` is "Pad", hits tagged "Pad" alone give
    // false, while "Pad" and "Button" together give true.
    return std::ranges::any_of(hits,
                               [exceptTag](const engine::Node* hit) { return hit->tag() != exceptTag; });
}

bool KilnUtils::IsPointerOverUIObject(engine::Canvas* canvas, engine::Vec2 screenPosition) {
    return canvas && !canvas->raycast(screenPosition).empty();
}

bool KilnUtils::IsTouchTaggedUI(std::string_view tag) {
    // An empty tag matches nothing, and `rayResults` keeps the hits of the previous cast.
    if (tag.empty())
        return false;
    castAtPointer();
    return std::ranges::any_of(
        rayResults, [tag](const engine::Ref<engine::Node>& hit) { return hit && hit->tag() == tag; });
}

std::optional<std::string> KilnUtils::IsTouchTaggedUI(std::span<const std::string> tags) {
    castAtPointer();
    // The order of the hits decides, not that of `tags`: for tags "A" and "B", a "B" hit listed
    // before an "A" hit gives "B".
    for (const engine::Ref<engine::Node>& hit : rayResults)
        if (hit && std::ranges::find(tags, hit->tag()) != tags.end())
            return hit->tag();
    return std::nullopt;
}

void KilnUtils::castAtPointer() {
    // The list is shared by the tag queries, so old hits must go before new ones are added.
    rayResults.clear();
    for (engine::Node* hit : engine::EventSystem::raycast(engine::input::pointer()))
        rayResults.emplace_back(hit);
}

void KilnUtils::Set_Size(engine::Node* object, float width, float height) {
    if (engine::RectTransform* rect = rectOf(object))
        rect->setSizeDelta({width, height});
}

void KilnUtils::Set_Width(engine::Node* object, float width) {
    // The size is set as a pair, so the present height is read back and passed along unchanged.
    if (engine::RectTransform* rect = rectOf(object))
        rect->setSizeDelta({width, rect->sizeDelta().y});
}

void KilnUtils::Set_Height(engine::Node* object, float height) {
    if (engine::RectTransform* rect = rectOf(object))
        rect->setSizeDelta({rect->sizeDelta().x, height});
}

void KilnUtils::Set_Top(engine::Node* object, float top) {
    // Moves only the upper edge; `top` is written as the raw y offset, with no change of sign.
    if (engine::RectTransform* rect = rectOf(object))
        rect->setOffsetMax({rect->offsetMax().x, top});
}

void KilnUtils::Set_Bottom(engine::Node* object, float bottom) {
    if (engine::RectTransform* rect = rectOf(object))
        rect->setOffsetMin({rect->offsetMin().x, bottom});
}

std::string KilnUtils::getAssetName(std::string_view path) {
    const std::size_t slash = path.find_last_of('/');
    // "ui/icons/sword.ab" becomes "sword.ab" here and "sword" after the loop. A path that ends in
    // a slash gives an empty name.
    std::string name(slash == std::string_view::npos ? path : path.substr(slash + 1));
    // Every ".ab" goes, also one inside the name. The search goes on after the cut, so what a cut joins up
    // is not cut again.
    for (std::size_t found = name.find(".ab"); found != std::string::npos; found = name.find(".ab", found))
        name.erase(found, 3);
    return name;
}

bool KilnUtils::isNullOrEmprty(std::string_view text) {
    constexpr std::string_view none = "none";
    // "None" and "NONE" count as empty, but " none" does not, because nothing is trimmed and the
    // lengths must agree.
    return text.empty() || std::ranges::equal(text, none, [](char a, char b) {
               // The cast is needed because `std::tolower` is undefined for a negative `char`.
               return std::tolower(static_cast<unsigned char>(a)) == b;
           });
}

std::optional<std::string> KilnUtils::findDefaultHandle(std::string_view text, char separator) {
    const std::vector<std::string_view> parts = splitAt(text, separator);
    // Exactly one separator is required. With ':' as separator, "hero:body" gives "hero", while
    // "hero" and "a:b:c" give none. ":body" gives an empty string, which is not the same as none.
    return parts.size() == 2 ? std::optional<std::string>(parts[0]) : std::nullopt;
}

std::optional<std::string> KilnUtils::findAssetName(std::string_view text, char separator) {
    const std::vector<std::string_view> parts = splitAt(text, separator);
    // The counterpart of `findDefaultHandle`, with the same condition: "hero:body" gives "body",
    // and "hero:" gives an empty string.
    return parts.size() == 2 ? std::optional<std::string>(parts[1]) : std::nullopt;
}

engine::Vec3 KilnUtils::toVec3(std::string_view text) {
    engine::Vec3 vector{};
    const std::vector<std::string_view> parts = splitAt(text, ',');
    // Missing or unreadable parts become 0 and parts after the third are ignored: "1, 2.5" gives
    // (1, 2.5, 0) and "1,x,3,4" gives (1, 0, 3). Brackets are not stripped, so "(1,2,3)" gives (0,
    // 2, 0).
    for (std::size_t axis = 0; axis < std::min<std::size_t>(parts.size(), 3); ++axis)
        vector[static_cast<glm::length_t>(axis)] = readNumber(parts[axis]).value_or(0);
    return vector;
}

void KilnUtils::JumpToScene(GamePlayFSM* gameplay, const std::string& cur, const std::string& target) {
    // Only the target must be named; an empty `cur` is passed on as it is.
    if (!gameplay || target.empty())
        return;
    StateParam<GameState> change;
    change.obj = LevelChanged{cur, target};
    // The parameter carries both scene names and is moved into the call, so `change` must not be
    // read afterwards.
    gameplay->handleStateChg(std::move(change), GameState::LevelChanged);
}
