/*
 * Runs a Python script on a DXF file and turns the JSON it prints into an object that tests can
 * query.
 */
#include "ezdxforacle.h"

#include "common/testsupport/testsupport.h"

#include <QFile>
#include <QJsonArray>

#include <gtest/gtest.h>

QJsonObject EzdxfReport(const QString& path, QString* failure) {
    QFile f(QStringLiteral(KYKLO_TEST_DATA "/ezdxf_report.py"));
    if (!f.open(QIODevice::ReadOnly)) return {};
    QString out;
    int rc = testsupport::RunPython(QString::fromUtf8(f.readAll()), {path}, &out);
    if (rc != 0) {
        if (failure) *failure = out;
        ADD_FAILURE() << "ezdxf: " << out.toStdString();
        return {};
    }
    // The report is the last line; ezdxf may warn before it.
    QString last = out.trimmed().section(QLatin1Char('\n'), -1);
    return QJsonDocument::fromJson(last.toUtf8()).object();
}

// QJsonDocument holds only arrays and objects, so plain values go through QVariant instead.
std::string Json(const QJsonValue& v) {
    if (v.isArray()) return QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact).toStdString();
    if (v.isObject()) return QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact).toStdString();
    return v.toVariant().toString().toStdString();
}
