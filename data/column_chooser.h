#pragma once

#include <QString>
#include <QStringList>

namespace velkin {

class AppContext;

// The two lists of the column dialog: the hidden columns available and the
// shown ones in their order, by display name. Moves return the index of the
// moved name in its new list, or -1 when nothing moved.
class ColumnChooser {
public:
    ColumnChooser() = default;
    ColumnChooser(QStringList available, QStringList chosen);

    const QStringList& available() const { return available_; }
    const QStringList& chosen() const { return chosen_; }

    // To the end of the shown list.
    int add(int availableIndex);
    void addAll();
    // Back to the end of the available list.
    int remove(int chosenIndex);
    void removeAll();
    // One place within the shown list.
    int moveUp(int chosenIndex);
    int moveDown(int chosenIndex);

    // Loads both lists from the window's settings rows. Failures leave
    // them empty, silently.
    static ColumnChooser load(AppContext& ctx, const QString& tableName, const QString& moduleCd);
    // Saves the choice in one transaction: available names hidden at
    // position 0, chosen names shown at 1, 2, 3 …, each with its stored
    // width. False after telling the user about a failure.
    bool save(AppContext& ctx, const QString& tableName, const QString& moduleCd) const;

private:
    QStringList available_;
    QStringList chosen_;
};

} // namespace velkin
