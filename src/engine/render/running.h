#pragma once

#include <vector>

namespace engine {

/// The objects of one kind that take part in drawing now, in the order in which they joined.
template <class T>
class Running {
public:
    static const std::vector<T*>& all() { return list(); }
    static void add(T* object) { list().push_back(object); }
    static void remove(T* object) { std::erase(list(), object); }

private:
    /// Never destroyed, so that a scene which ends with the process can still leave it.
    static std::vector<T*>& list() {
        static auto& objects = *new std::vector<T*>;
        return objects;
    }
};

} // namespace engine
