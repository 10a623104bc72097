#pragma once

#include <QAbstractNativeEventFilter>
#include <QList>
#include <QObject>
#include <QString>

namespace velkin {

// A system-wide hot key: a key grab on the X11 root window, seen through a
// native event filter. Where there is no X11 display (Wayland, offscreen)
// registration fails silently and the key does nothing.
class X11HotKey final : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    explicit X11HotKey(QObject* parent = nullptr);
    ~X11HotKey() override;

    // Grabs the key that the shortcut text names (see getHotKey), under the
    // identifier `id`, replacing an earlier grab. False when the text names
    // no usable key, there is no X11 display, or another program holds it.
    bool registerHotKey(int id, const QString& text);
    void unregisterHotKey();

    int id() const { return id_; }
    int modifiers() const { return modifiers_; }
    int key() const { return key_; }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

signals:
    // The registered key was pressed, with its getHotKey parts.
    void pressed(int modifiers, int key);

private:
    int id_ = 0;
    int modifiers_ = 0;
    int key_ = 0;
    quint16 xModifiers_ = 0;
    QList<quint8> keycodes_;
};

// The X11 keysym of a virtual-key code that getHotKey gives; 0 for none.
quint32 keysymOfVirtualKey(int virtualKey);

} // namespace velkin
