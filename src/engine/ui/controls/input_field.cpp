/*
 * Gathers typed characters into a string while editing, and writes that string to a label every
 * frame. A click starts the editing; Enter or losing the selection ends it, and the final text is
 * then reported once.
 */
#include "engine/ui/controls/input_field.h"

#include "engine/assets/fields.h"
#include "engine/host/input.h"
#include "engine/scene/time.h"
#include "engine/ui/graphics/text.h"

#include <cmath>

namespace engine {
namespace {

/// The caret shows for this long, then hides for as long.
constexpr float caretBlinkSeconds = 0.5f;

/// Drops the last character, however many bytes it takes in UTF-8.
void dropLastCharacter(std::string& text) {
    while (!text.empty()) {
        const auto byte = static_cast<unsigned char>(text.back());
        text.pop_back();
        // Bytes of the form 10xxxxxx continue a character, so removal goes on until its first byte
        // is gone: for C3 A9 it drops A9, then C3, and stops.
        if ((byte & 0xc0) != 0x80)
            return;
    }
}

} // namespace

void InputField::describe(Fields& fields) {
    Selectable::describe(fields);
    fields("text", typed)("label", label)("placeholder", placeholder);
}

void InputField::setText(std::string value) {
    typed = std::move(value);
    show();
}

void InputField::update() {
    Selectable::update();
    if (editing)
        takeKeys();
    show();
}

void InputField::takeKeys() {
    typed += input::typedText();
    // Runs after the new text is added, so a Backspace in the same frame removes the newest
    // character.
    if (input::keyPressed(Key::Backspace))
        dropLastCharacter(typed);
    if (input::keyPressed(Key::Enter))
        endEdit();
}

void InputField::endEdit() {
    if (!editing)
        return;
    // Cleared before the event, so a listener that causes a deselection does not report the end a
    // second time.
    editing = false;
    show();
    onEndEdit(typed);
}

void InputField::show() {
    if (placeholder)
        placeholder->setActive(typed.empty() && !editing);
    if (!label)
        return;
    // The remainder runs from 0 to 1 second: 10.3 leaves 0.3 and shows the caret, 10.7 hides it.
    const bool caretShown = editing && std::fmod(time::real(), 2 * caretBlinkSeconds) < caretBlinkSeconds;
    label->text = caretShown ? typed + "|" : typed;
}

} // namespace engine
