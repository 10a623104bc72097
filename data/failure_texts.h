/*
 * Collects the texts the user sees when a database task fails. They are shared inline constants,
 * so each message is written once and referred to by the reporting calls, whose default text is
 * kDbFailure.
 */
#pragma once

#include <QString>

namespace velkin {

// What the user is told when the book fails under a task. Each text is
// written here once; the detail goes to the failure log.

inline const QString kDbFailure = QStringLiteral("数据库异常！请联系软件开发者");
// The numbered and tagged variants tell apart which kind of call failed when a user quotes the
// message.
inline const QString kDbFailureAtNumbering = QStringLiteral("数据库异常2！请联系软件开发者");
inline const QString kDbFailureAtSingleValue = QStringLiteral("数据库异常3！请联系软件开发者");
inline const QString kDbFailureAtLookUp = QStringLiteral("数据库异常，请联系软件作者");
inline const QString kDbFailureAtColumnWidth = QStringLiteral("数据库异常(getColumnWidth)，请联系软件作者");
inline const QString kDbConnectionFailure = QStringLiteral("数据库连接异常阿");
inline const QString kEntryWriteFailure = QStringLiteral("数据录入异常，请重启后重新录入或者联系软件开发者！");
// kPostingFailure carries a %1 for the task's name and must go through arg() before it is shown;
// it ends with kEntryWriteFailure after a line break.
inline const QString kPostingFailure = QStringLiteral("计划任务“%1”自动记账失败，它的账务留待下次记入。\n") + kEntryWriteFailure;
inline const QString kDiarySaveFailure = QStringLiteral("日记保存失败！请联系软件开发者");
inline const QString kDiaryDeleteFailure = QStringLiteral("日记删除失败！请联系软件开发者");
inline const QString kAccountInsertFailure = QStringLiteral("帐户数据录入异常！请联系软件开发者");
inline const QString kAccountUpdateFailure = QStringLiteral("帐户数据修改异常1！请联系软件开发者");
inline const QString kAccountDeleteFailure = QStringLiteral("帐户数据修改异常2！请联系软件开发者");
inline const QString kColumnLayoutSaveFailure = QStringLiteral("帐户数据修改异常3！请联系软件开发者");
inline const QString kColumnSettingsReadFailure = QStringLiteral("帐户数据修改异常4！请联系软件开发者");
inline const QString kWarnSaveFailure = QStringLiteral("帐户数据修改异常5！请联系软件开发者");
inline const QString kBudgetSaveFailure = QStringLiteral("帐户数据修改异常setFinaceBudget！请联系软件开发者");
inline const QString kDebtRelationFailure = QStringLiteral("债务关系数据录入异常，请联系软件作者");

} // namespace velkin
