/*
 * Points KYKLO_REGISTRY_DIR into a temporary folder before a test and puts the saved value back
 * after it, so a derived fixture with its own SetUp or TearDown must also call these.
 */
#pragma once
// Gives each test a registry store of its own.

#include "common/testsupport/testsupport.h"

#include <gtest/gtest.h>
#include <QByteArray>

class FreshRegistry : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = qgetenv("KYKLO_REGISTRY_DIR");
        qputenv("KYKLO_REGISTRY_DIR", dir_.path().toLocal8Bit() + "/registry");
    }
    void TearDown() override { qputenv("KYKLO_REGISTRY_DIR", saved_); }
    // Must stay the same path that SetUp puts in the variable.
    QString RegistryDir() const { return dir_.path() + QStringLiteral("/registry"); }
    testsupport::TempDir dir_;

private:
    QByteArray saved_;
};
