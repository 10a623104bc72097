#include "ui/amount_key_filter.h"

#include "data/money.h"
#include "data/number_text.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QValidator>

#include <algorithm>

namespace velkin {

// The last word on every change QLineEdit makes, whatever its source: the
// text becomes its plain form, or the change is undone.
class AmountValidator : public QValidator {
public:
    using QValidator::QValidator;

    bool signAllowed = false;

    State validate(QString& input, int& pos) const override
    {
        const std::optional<QString> plain = amountBoxText(input, signAllowed);
        if (!plain)
            return Invalid;
        // Only leading zeros go, all of them before the caret or at it.
        pos = std::max(0, pos - int(input.size() - plain->size()));
        input = *plain;
        return input.isEmpty() || input == QLatin1String("-") ? Intermediate : Acceptable;
    }
};

namespace {

// The box's text with `length` characters at `from` replaced by `inserted`.
QString replaced(const QLineEdit& edit, int from, int length, const QString& inserted)
{
    QString text = edit.text();
    from = std::clamp(from, 0, int(text.size()));
    return text.replace(from, std::min(length, int(text.size()) - from), inserted);
}

// What typing or pasting `inserted` leaves: it replaces the selection or goes in at the caret.
QString typedOver(const QLineEdit& edit, const QString& inserted)
{
    if (edit.hasSelectedText())
        return replaced(edit, edit.selectionStart(), edit.selectionLength(), inserted);
    return replaced(edit, edit.cursorPosition(), 0, inserted);
}

// What a plain Backspace or Delete leaves.
QString deletedBy(const QLineEdit& edit, int key)
{
    if (edit.hasSelectedText())
        return typedOver(edit, QString());
    const int caret = edit.cursorPosition();
    return key == Qt::Key_Backspace ? (caret > 0 ? replaced(edit, caret - 1, 1, QString()) : edit.text())
                                    : replaced(edit, caret, 1, QString());
}

// What an input method's commit leaves: the selection goes, then the
// replacement range around the caret is replaced by the commit string.
QString committed(const QLineEdit& edit, const QInputMethodEvent& event)
{
    QString text = edit.text();
    int caret = edit.cursorPosition();
    if (edit.hasSelectedText()) {
        caret = edit.selectionStart();
        text.remove(caret, edit.selectionLength());
    }
    const int from = std::clamp(caret + event.replacementStart(), 0, int(text.size()));
    const int length = std::min(event.replacementLength(), int(text.size()) - from);
    return text.replace(from, length, event.commitString());
}

bool isAmount(const QLineEdit& edit, const QString& text)
{
    return amountBoxText(text, AmountKeyFilter::signAllowedIn(edit)).has_value();
}

// Keys that edit or move rather than type: they carry no printable text.
bool isEditingOrNavigationKey(const QKeyEvent* key)
{
    const QString text = key->text();
    return text.isEmpty() || (text.size() == 1 && text.at(0).category() == QChar::Other_Control);
}

bool isShortcut(const QKeyEvent* key)
{
    return key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
}

bool isPlainDeletion(const QKeyEvent* key)
{
    return (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete) && !isShortcut(key);
}

// A dragged text is welcome when it holds only digits and points: where it
// lands decides the rest, and the validator has the last word on that.
bool carriesDigits(const QDropEvent* drop)
{
    const QMimeData* data = drop->mimeData();
    if (!data || !data->hasText())
        return false;
    const QString plain = plainDigits(data->text());
    const auto digitOrPoint = [](QChar c) {
        return c == QLatin1Char('.') || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
    };
    return !plain.isEmpty() && std::all_of(plain.cbegin(), plain.cend(), digitOrPoint);
}

} // namespace

AmountKeyFilter::AmountKeyFilter(QObject* parent) : QObject(parent) {}

AmountKeyFilter* AmountKeyFilter::install(QLineEdit* edit)
{
    auto* filter = new AmountKeyFilter(edit);
    edit->installEventFilter(filter);
    filter->validator_ = new AmountValidator(edit);
    edit->setValidator(filter->validator_);
    return filter;
}

void AmountKeyFilter::setSignAllowed(bool on)
{
    signAllowed_ = on;
    if (validator_)
        validator_->signAllowed = on;
}

bool AmountKeyFilter::signAllowedIn(const QLineEdit& edit)
{
    const auto* filter = edit.findChild<AmountKeyFilter*>(QString(), Qt::FindDirectChildrenOnly);
    return filter && filter->signAllowed();
}

bool AmountKeyFilter::allowsTyping(const QLineEdit& edit, const QString& text)
{
    return isAmount(edit, typedOver(edit, text));
}

bool AmountKeyFilter::refuse()
{
    QApplication::beep();
    emit keyRefused();
    return true;
}

bool AmountKeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    const auto* edit = qobject_cast<QLineEdit*>(watched);
    if (!edit || edit->isReadOnly())
        return QObject::eventFilter(watched, event);

    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Paste))
            return allowsTyping(*edit, QGuiApplication::clipboard()->text()) ? false : refuse();
        if (isPlainDeletion(key))
            return isAmount(*edit, deletedBy(*edit, key->key())) ? false : refuse();
        if (isShortcut(key) || isEditingOrNavigationKey(key))
            return false;
        return allowsTyping(*edit, key->text()) ? false : refuse();
    }
    case QEvent::InputMethod: {
        auto* input = static_cast<QInputMethodEvent*>(event);
        if ((input->commitString().isEmpty() && input->replacementLength() == 0) || isAmount(*edit, committed(*edit, *input)))
            return false;
        // The composition still updates; only the refused text stays out.
        input->setCommitString(QString());
        refuse();
        return false;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        if (carriesDigits(drop))
            return false;
        drop->ignore();
        return true;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
}

} // namespace velkin
