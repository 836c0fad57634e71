/*
 * Sets and checks the text of the single-line edits. Code and user changes both go through
 * changeText, which drops equal text and reports only code's changes to the peer. It fires
 * OnChange with the change's origin. User text is first cut to MaxLength characters. The masked
 * edit checks its text against the pattern's digit places and refuses to let the user leave while
 * it fails.
 */
#include "ui/edit.h"

#include <cstddef>
#include <utility>

#include "ui/application.h"

namespace ui {
namespace {

// Cuts UTF-8 text after `count` characters, never inside one.
std::string firstCharacters(std::string text, std::size_t count) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // UTF-8 continuation bytes look like 10xxxxxx, and every other byte starts a character.
        const bool startsCharacter = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
        // seen counts the starts before i. When it reaches count, i is the first byte to drop. For
        // "ěšč!" and 3, the starts are at bytes 0, 2, 4 and 6, so the text is cut to 6 bytes.
        if (startsCharacter && seen++ == count) {
            text.resize(i);
            break;
        }
    }
    return text;
}

}  // namespace

void TEdit::SetText(std::string text) { changeText(std::move(text), ChangeOrigin::Code); }

void TEdit::userSetText(std::string text) {
    if (!takesUserInput()) return;
    if (maxLength_ > 0)
        text = firstCharacters(std::move(text), static_cast<std::size_t>(maxLength_));
    changeText(std::move(text), ChangeOrigin::User);
}

void TEdit::changeText(std::string text, ChangeOrigin origin) {
    // Equal text ends here, so neither the peer nor OnChange hears of it.
    if (text == text_) return;
    text_ = std::move(text);
    // The user's text is already on screen, so only code's change goes to the peer.
    if (origin == ChangeOrigin::Code) changed(Property::Text);
    raise(origin, OnChange, this);
}

void TEdit::SetMaxLength(int maxLength) { update(maxLength_, maxLength, Property::MaxLength); }

void TMaskEdit::SetEditMask(std::string mask) {
    update(editMask_, std::move(mask), Property::EditMask);
}

bool TMaskEdit::IsComplete() const {
    const std::string mask = Pattern();
    const std::string& text = Text();
    // Text shorter than the pattern is incomplete. Text longer than it passes, and only its first
    // pattern-length characters are checked.
    if (text.size() < mask.size()) return false;
    for (std::size_t i = 0; i < mask.size(); ++i)
        if (mask[i] == '0' && (text[i] < '0' || text[i] > '9')) return false;
    return true;
}

bool TMaskEdit::userExit() {
    if (IsComplete()) return true;
    // Leaving is refused and the text stays as typed.
    application().ShowException("Invalid input value.  Use escape key to abandon changes");
    return false;
}

}  // namespace ui
