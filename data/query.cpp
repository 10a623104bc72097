#include "data/query.h"

namespace velkin {

Query::Query(Database& db) : db_(db) {}

void Query::setSql(const QString& sql)
{
    sql_ = sql;
}

void Query::bindValue(const QString& name, const QVariant& value)
{
    params_.insert(name, value);
}

void Query::open()
{
    close();
    QStringList fields;
    QList<QVariantList> rows;
    {
        Statement st(db_, sql_);
        st.bind(params_);
        const int columns = st.columnCount();
        for (int c = 0; c < columns; ++c)
            fields << st.columnName(c);
        while (st.step()) {
            QVariantList row;
            row.reserve(columns);
            for (int c = 0; c < columns; ++c)
                row << st.value(c);
            rows << std::move(row);
        }
    }
    fields_ = std::move(fields);
    rows_ = std::move(rows);
    open_ = true;
    recNo_ = rows_.isEmpty() ? -1 : 0;
    if (reloadListener_)
        reloadListener_();
}

void Query::close()
{
    const bool wasOpen = open_;
    open_ = false;
    fields_.clear();
    rows_.clear();
    recNo_ = -1;
    if (wasOpen && reloadListener_)
        reloadListener_();
}

int Query::fieldIndex(const QString& name) const
{
    for (int i = 0; i < fields_.size(); ++i)
        if (fields_.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void Query::setRecNo(int row)
{
    if (rows_.isEmpty())
        return;
    const int clamped = std::clamp(row, 0, recordCount() - 1);
    if (clamped == recNo_)
        return;
    recNo_ = clamped;
    if (listener_)
        listener_();
}

QVariant Query::value(int column) const
{
    return valueAt(recNo_, column);
}

QVariant Query::value(const QString& field) const
{
    return value(fieldIndex(field));
}

QVariant Query::valueAt(int row, int column) const
{
    if (row < 0 || row >= rows_.size() || column < 0 || column >= fields_.size())
        return QVariant();
    return rows_.at(row).at(column);
}

bool Query::locate(const QString& field, const QString& prefix)
{
    const int column = fieldIndex(field);
    if (column < 0)
        return false;
    for (int row = 0; row < rows_.size(); ++row) {
        if (rows_.at(row).at(column).toString().startsWith(prefix)) {
            setRecNo(row);
            return true;
        }
    }
    return false;
}

} // namespace velkin
