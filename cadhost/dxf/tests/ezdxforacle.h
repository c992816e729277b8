#pragma once
// Test oracle: ezdxf (Debian's /usr/bin/python3) reads a file we wrote.

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <string>

// Audits `path` with ezdxf and returns its report (see data/ezdxf_report.py);
// an empty object if ezdxf failed, with its output in `failure`.
QJsonObject EzdxfReport(const QString& path, QString* failure = nullptr);
std::string Json(const QJsonValue& v);
