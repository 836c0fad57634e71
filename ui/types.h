// Value types shared by the controls: colours, keys, mouse and shift state, layout, events.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace ui {

// The root of every sender: handlers compare senders or ignore them, as the programs do.
class TObject {
public:
    virtual ~TObject() = default;
};

// 0x00BBGGRR, the platform's own colour layout, so the peers pass it through unchanged.
using TColor = std::uint32_t;
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clDefault = 0xFF000000;  // the system's colour for the kind of control

enum class TAlign { None, Top, Bottom, Left, Right, Client };
// Who changed a control's state: the program, whose handlers then run as plain calls and whose
// change the peer is told of, or the user (or the platform), whose change the peer already shows.
enum class ChangeOrigin { Code, User };
enum class TCursor { Default, HandPoint };
enum class TMouseButton { Left, Right, Middle };

struct TShiftState {
    bool shift = false;
    bool alt = false;
    bool ctrl = false;
    bool operator==(const TShiftState&) const = default;
};

// Virtual-key codes as the platform numbers them, so a peer passes keys through unchanged.
using TKey = std::uint16_t;
namespace keys {
inline constexpr TKey F1 = 0x70;
inline constexpr TKey F5 = 0x74;
inline constexpr TKey F7 = 0x76;
inline constexpr TKey F8 = 0x77;
// Letters and digits are their upper-case ASCII codes: 'A', 'Q', '0'.
}  // namespace keys

struct TShortCut {
    TKey key = 0;  // 0: none
    TShiftState shift;
    bool operator==(const TShortCut&) const = default;
};

struct TFont {
    std::string name{};  // empty: the system's dialog font
    int height = 0;      // pixels in design units; 0: the system's size
    bool bold = false;
    TColor color = clDefault;
    bool operator==(const TFont&) const = default;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
using TMouseEvent =
    std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TKeyEvent = std::function<void(TObject* Sender, TKey& Key, TShiftState Shift)>;
using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;

}  // namespace ui
