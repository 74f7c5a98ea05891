#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

// The baselines of a report database the CLI wrote, in the order of its rows.
inline QList<int> reportBaselineIds(const QString& dbFile)
{
    QList<int> out;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("check"));
        db.setDatabaseName(dbFile);
        if (db.open()) {
            QSqlQuery q(QStringLiteral("SELECT BaseLineID FROM tblBaseLine ORDER BY rowid"), db);
            while (q.next())
                out << q.value(0).toInt();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("check"));
    return out;
}
