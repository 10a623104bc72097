/*
 * Grabs a key combination on the X11 root window and reports its presses. registerHotKey turns the
 * shortcut text into modifiers and a virtual-key code, maps that to a keysym and then to every
 * keycode producing it, and grabs each keycode with the combination plus each lock state. The
 * keycodes and mask are kept so unregisterHotKey can release exactly those grabs. While
 * registered, the object is a native event filter, and nativeEventFilter matches key presses
 * against the stored keycodes and mask.
 */
#include "platform/x11_hot_key.h"

#include "platform/hot_key_text.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

#include <cstdlib>

namespace velkin {

namespace {

// Lock keys must not stop the hot key: grab it with each of their states.
constexpr quint16 kNumLock = XCB_MOD_MASK_2;
// Every grab is repeated with these four extra states, so the key works with Caps Lock, Num Lock,
// both or neither; unregisterHotKey releases the same four.
constexpr quint16 kIgnoredStates[] = {0, XCB_MOD_MASK_LOCK, kNumLock, XCB_MOD_MASK_LOCK | kNumLock};
// Only these bits are compared on a press, so lock bits in the event state never stop a match.
constexpr quint16 kRelevantModifiers = XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1;

xcb_connection_t* x11Connection()
{
    auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!gui)
        return nullptr;
    auto* x11 = gui->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t rootWindow(xcb_connection_t* connection)
{
    // The first screen's root window is used.
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

quint16 xModifiersOf(int modifiers)
{
    quint16 mask = 0;
    if (modifiers & kHotKeyShift)
        mask |= XCB_MOD_MASK_SHIFT;
    if (modifiers & kHotKeyCtrl)
        mask |= XCB_MOD_MASK_CONTROL;
    if (modifiers & kHotKeyAlt)
        mask |= XCB_MOD_MASK_1;
    return mask;
}

} // namespace

// Letters give their lower-case keysym and digits themselves, e.g. 'C' gives 'c'. Any code outside
// the handled set gives 0, which registerHotKey refuses.
quint32 keysymOfVirtualKey(int virtualKey)
{
    if (virtualKey >= 'A' && virtualKey <= 'Z')
        return quint32('a' + virtualKey - 'A');
    if (virtualKey >= '0' && virtualKey <= '9')
        return quint32(virtualKey);
    if (virtualKey >= 0x70 && virtualKey <= 0x7B)
        return 0xFFBE + quint32(virtualKey - 0x70); // F1…F12
    switch (virtualKey) {
    case 0x23: return 0xFF57; // End
    case 0x24: return 0xFF50; // Home
    case 0x25: return 0xFF51; // Left
    case 0x26: return 0xFF52; // Up
    case 0x27: return 0xFF53; // Right
    case 0x28: return 0xFF54; // Down
    case 0x2A: return 0xFF61; // Print
    case 0x2D: return 0xFF63; // Insert
    case 0x2E: return 0xFFFF; // Delete
    case 0x3D: return 0x003D; // equal
    case 0x5C: return 0xFFEC; // Super_R
    default: return 0;
    }
}

X11HotKey::X11HotKey(QObject* parent) : QObject(parent) {}

X11HotKey::~X11HotKey()
{
    unregisterHotKey();
}

bool X11HotKey::registerHotKey(int id, const QString& text)
{
    // Any earlier grab goes first, so a refused registration leaves no hot key at all.
    unregisterHotKey();
    const int modifiers = getHotKey(text, 1);
    const int key = getHotKey(text, 2);
    const quint32 keysym = keysymOfVirtualKey(key);
    xcb_connection_t* connection = x11Connection();
    if (!connection || keysym == 0)
        return false;

    xcb_key_symbols_t* symbols = xcb_key_symbols_alloc(connection);
    if (!symbols)
        return false;
    xcb_keycode_t* codes = xcb_key_symbols_get_keycode(symbols, keysym);
    QList<quint8> keycodes;
    // The keycode list ends at XCB_NO_SYMBOL; a null result yields no codes and the registration
    // fails.
    for (xcb_keycode_t* code = codes; code && *code != XCB_NO_SYMBOL; ++code)
        keycodes << *code;
    std::free(codes);
    xcb_key_symbols_free(symbols);
    if (keycodes.isEmpty())
        return false;

    const quint16 mask = xModifiersOf(modifiers);
    const xcb_window_t root = rootWindow(connection);
    bool grabbed = true;
    for (quint8 code : keycodes) {
        for (quint16 state : kIgnoredStates) {
            xcb_void_cookie_t cookie = xcb_grab_key_checked(connection, 1, root, mask | state, code,
                                                            XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
            if (xcb_generic_error_t* error = xcb_request_check(connection, cookie)) {
                std::free(error);
                // A refused grab with a lock state is tolerated; only a refused grab of the
                // combination alone fails the registration.
                grabbed = grabbed && state != 0; // another program holds the plain key
            }
        }
    }
    // Stored before the check so that unregisterHotKey also releases the grabs that did succeed.
    keycodes_ = keycodes;
    xModifiers_ = mask;
    if (!grabbed) {
        unregisterHotKey();
        return false;
    }
    id_ = id;
    modifiers_ = modifiers;
    key_ = key;
    QCoreApplication::instance()->installNativeEventFilter(this);
    return true;
}

void X11HotKey::unregisterHotKey()
{
    if (xcb_connection_t* connection = x11Connection(); connection && !keycodes_.isEmpty()) {
        const xcb_window_t root = rootWindow(connection);
        for (quint8 code : keycodes_) {
            for (quint16 state : kIgnoredStates)
                xcb_ungrab_key(connection, code, root, xModifiers_ | state);
        }
        xcb_flush(connection);
    }
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
    keycodes_.clear();
    id_ = modifiers_ = key_ = 0;
    xModifiers_ = 0;
}

bool X11HotKey::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (keycodes_.isEmpty() || eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit marks events sent by other clients; masking it lets those presses match too.
    if ((event->response_type & 0x7F) != XCB_KEY_PRESS)
        return false;
    const auto* press = static_cast<const xcb_key_press_event_t*>(message);
    if (!keycodes_.contains(press->detail) || (press->state & kRelevantModifiers) != xModifiers_)
        return false;
    // Returning true keeps Qt from handling this press further.
    emit pressed(modifiers_, key_);
    return true;
}

} // namespace velkin
