#pragma once

/// The base of a service that the process has one of. A service with a private constructor says
/// `friend Singleton;`.
template <class T>
class Singleton {
public:
    /// Made on first use and never destroyed, so that the order of destruction at exit cannot matter.
    static T& Instance() {
        static T* const _instance = new T;
        return *_instance;
    }

    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

protected:
    Singleton() = default;
    ~Singleton() = default;
};
