#pragma once

#include "data/messages/wire_fields.h"

#include <concepts>
#include <limits>

namespace QV::Protobuf::wire {

/// Reads one message, field by field, into what is there already: a number or a text replaces, a
/// nested message merges, a list grows. Unknown fields are skipped. Bad bytes throw a `WireError`.
class Reader {
public:
    explicit Reader(std::string_view bytes) : rest(bytes) {}

    template <Message M>
    void read(M& message) {
        while (nextField())
            fields<M>.forEach(message, [this](int memberNumber, auto& member) {
                if (memberNumber == number)
                    field(member);
            });
    }

    void read(ProEnvelope& envelope);
    /// A kind of record on its own travels in an envelope, which must hold that kind.
    void readEnveloped(ProTMove& track);

    template <Enumeration E>
    void read(E& value) {
        while (nextField())
            if (number == 1)
                field(value);
    }

private:
    /// Moves on to the next field, whether or not the last one was looked at.
    bool nextField();

    void field(float& value) const;
    void field(ProText& text) const { text = delimited(); }

    template <std::integral Integer>
    void field(Integer& value) const {
        using Limits = std::numeric_limits<Integer>;
        value = static_cast<Integer>(integer(Limits::min(), Limits::max()));
    }

    template <Enumeration E>
    void field(E& value) const {
        value = static_cast<E>(enumeration(rangeOf(value)));
    }

    template <Message M>
    void field(M& message) const {
        Reader(delimited()).read(message);
    }

    template <class Element>
    void field(std::vector<Element>& list) const {
        if constexpr (bodyField<Element> != 0)
            Reader(delimited()).readEnveloped(list.emplace_back());
        else
            Reader(delimited()).read(list.emplace_back());
    }

    template <class Kind>
    void body(ProEnvelope& envelope, bool opIsSet) const;

    int integer(int lowest, int highest) const;
    int enumeration(EnumRange range) const;
    std::string_view delimited() const;
    void expect(int expectedType) const;

    std::string_view rest;

    // The current field.
    int number = 0;
    int wireType = 0;
    std::string_view payload; ///< all that follows its tag
};

} // namespace QV::Protobuf::wire
