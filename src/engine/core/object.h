#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>

namespace engine {

/// Anything that a `Ref` can point at: nodes, components, and plain objects that callbacks may outlive.
class Object {
public:
    Object();
    virtual ~Object() { expire(); }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// Never 0, and never used twice in a process.
    int instanceId() const { return id; }
    bool isAlive() const { return *alive; }

protected:
    /// Makes every `Ref` to this object test false from now on.
    void expire() { *alive = false; }

private:
    template <class>
    friend class Ref;

    int id;
    std::shared_ptr<bool> alive;
};

[[noreturn]] void throwEmptyRef(const std::type_info& pointerType, bool wasSet);

/// A pointer that does not own. It tests false once its object is destroyed, and throws if used then.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : object(target), alive(target ? static_cast<const Object*>(target)->alive : nullptr) {}
    template <class U>
    requires std::convertible_to<U*, T*> Ref(U& target) : Ref(static_cast<T*>(&target)) {}
    template <class U>
    requires(!std::same_as<U, T> && std::convertible_to<U*, T*>) Ref(const Ref<U>& other)
        : Ref(static_cast<T*>(other.get())) {}

    /// Null when the object is gone.
    T* get() const { return alive && *alive ? object : nullptr; }
    operator T*() const { return get(); }

    T& operator*() const {
        if (!get())
            throwEmptyRef(typeid(T*), object != nullptr);
        return *object;
    }
    T* operator->() const { return &**this; }

    /// A `Ref` changes when its object dies, so it cannot be a key.
    bool operator<(const Ref&) const = delete;

private:
    T* object = nullptr;
    std::shared_ptr<const bool> alive;
};

/// A callback into `object` that does nothing once the object is gone. `function` is a member function,
/// or a lambda that takes the object first: `callback(this, [score](Hud& hud) { hud.show(score); })`.
template <class T, class Function>
auto callback(T* object, Function function) {
    return [target = Ref<T>(object), function = std::move(function)]<class... Args>(
               Args&&... args) -> std::invoke_result_t<const Function&, T&, Args...> {
        if (T* self = target.get())
            return std::invoke(function, *self, std::forward<Args>(args)...);
        return std::invoke_result_t<const Function&, T&, Args...>();
    };
}

/// A class's name without its namespaces.
std::string shortTypeName(const std::type_info& type);

} // namespace engine
