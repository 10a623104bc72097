#pragma once

#include "data/database.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

namespace velkin {

// A statement with its named parameters and its rows, loaded whole, plus a
// current-row cursor. Reopening runs the same text again.
class Query {
public:
    explicit Query(Database& db);

    void setSql(const QString& sql);
    const QString& sql() const { return sql_; }
    void bindValue(const QString& name, const QVariant& value);
    void setParams(const SqlParams& params) { params_ = params; }
    const SqlParams& params() const { return params_; }
    void clearParams() { params_.clear(); }

    // Runs the statement and loads its rows; the cursor goes to the first
    // row. Throws DbError (the query is then closed).
    void open();
    void close();
    bool isOpen() const { return open_; }

    int recordCount() const { return int(rows_.size()); }
    bool isEmpty() const { return rows_.isEmpty(); }
    int fieldCount() const { return int(fields_.size()); }
    const QStringList& fieldNames() const { return fields_; }
    // Column index by name, without regard to case; -1 when absent.
    int fieldIndex(const QString& name) const;

    // Cursor. recNo() is 0-based, -1 when there are no rows.
    int recNo() const { return recNo_; }
    void setRecNo(int row);
    void first() { setRecNo(0); }
    void last() { setRecNo(recordCount() - 1); }
    void next() { setRecNo(recNo_ + 1); }
    void prior() { setRecNo(recNo_ - 1); }
    // At (or, with no rows, before) the first / last row.
    bool bof() const { return rows_.isEmpty() || recNo_ <= 0; }
    bool eof() const { return rows_.isEmpty() || recNo_ >= recordCount() - 1; }

    // Values of the current row (invalid when there is none).
    QVariant value(int column) const;
    QVariant value(const QString& field) const;
    QVariant valueAt(int row, int column) const;
    const QVariantList& rowAt(int row) const { return rows_.at(row); }

    // Moves to the first row whose field begins with the text; false (cursor
    // unchanged) when none does.
    bool locate(const QString& field, const QString& prefix);

    // Told after every cursor move and every (re)open or close.
    void setCursorListener(std::function<void()> listener) { listener_ = std::move(listener); }
    void setReloadListener(std::function<void()> listener) { reloadListener_ = std::move(listener); }

private:
    Database& db_;
    QString sql_;
    SqlParams params_;
    bool open_ = false;
    QStringList fields_;
    QList<QVariantList> rows_;
    int recNo_ = -1;
    std::function<void()> listener_;
    std::function<void()> reloadListener_;
};

} // namespace velkin
