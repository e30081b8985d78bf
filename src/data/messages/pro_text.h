#pragma once

#include <string>
#include <string_view>

namespace QV::Protobuf {

/// A message's text, which may be absent. An absent text reads as an empty one: the two differ only
/// on the wire, where an empty text is written and an absent one is not.
class ProText : public std::string {
public:
    ProText& operator=(std::string_view text) {
        assign(text);
        assigned = true;
        return *this;
    }

    bool present() const { return assigned || !empty(); }

private:
    bool assigned = false;
};

} // namespace QV::Protobuf
