#pragma once

#include "data/messages/wire_fields.h"

#include <string>

namespace QV::Protobuf::wire {

/// Writes one message. A number that is 0, a false flag and an absent text are left out.
class Writer {
public:
    template <Message M>
    void write(const M& message) {
        fields<M>.forEach(message, [this](int number, const auto& member) { this->field(number, member); });
    }

    /// The body comes first, and the envelope's own field after it.
    void write(const ProEnvelope& envelope);

    /// On its own an enumeration is always written.
    template <Enumeration E>
    void write(E value) {
        enumeration(1, static_cast<int>(value), rangeOf(value));
    }

    const std::string& bytes() const { return out; }

private:
    void field(int number, int value);
    void field(int number, float value);
    void field(int number, const ProText& text);

    template <Enumeration E>
    void field(int number, E value) {
        if (value != E{})
            enumeration(number, static_cast<int>(value), rangeOf(value));
    }

    template <Message M>
    void field(int number, const M& message) {
        nested(number, message);
    }

    template <class Element>
    void field(int number, const std::vector<Element>& list) {
        for (const Element& element : list) {
            if constexpr (bodyField<Element> != 0)
                nested(number, ProEnvelope(element));
            else
                nested(number, element);
        }
    }

    template <class M>
    void nested(int number, const M& message) {
        Writer inner;
        inner.start = position();
        inner.write(message);
        delimited(number, inner.out);
    }

    void enumeration(int number, int value, EnumRange range);
    void delimited(int number, std::string_view payload);
    void varint(std::uint64_t value);
    std::size_t position() const { return start + out.size(); }

    std::string out;
    std::size_t start = 0; ///< how much the enclosing messages have written before this one
};

} // namespace QV::Protobuf::wire
