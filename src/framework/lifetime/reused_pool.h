#pragma once

#include <concepts>
#include <memory>
#include <vector>

/// An object that can be made as good as new.
class IReusedObj {
public:
    virtual ~IReusedObj() = default;

    virtual void Reset() = 0;
};

/// A stack of objects that wait to be used again.
template <std::derived_from<IReusedObj> T>
class ReusedPool {
public:
    explicit ReusedPool(std::size_t initialBufferSize) : BUFFER_SIZE(initialBufferSize) {
        m_objectStack.reserve(BUFFER_SIZE);
    }

    std::size_t Count() const { return m_objectStack.size(); }

    /// The object stored last, reset; a fresh one when the pool is empty.
    std::unique_ptr<T> New() {
        if (m_objectStack.empty())
            return std::make_unique<T>();
        std::unique_ptr<T> reused = std::move(m_objectStack.back());
        m_objectStack.pop_back();
        reused->Reset();
        return reused;
    }

    void Store(std::unique_ptr<T> object) {
        if (object)
            m_objectStack.push_back(std::move(object));
    }

    /// Trims a pool that has grown to twice its buffer size back to that size.
    void AutoResize() {
        if (Count() >= 2 * BUFFER_SIZE)
            m_objectStack.resize(BUFFER_SIZE);
    }

private:
    std::vector<std::unique_ptr<T>> m_objectStack;
    std::size_t BUFFER_SIZE;
};
