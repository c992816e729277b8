// Damaged drawing files, made by seeded mutations of one of ours: each is
// refused with its error or read into a drawing that writes a file we can
// read again. No crash, no hang.

#include "cadhost/dxf/drawingfile.h"
#include "cadhost/dxf/dxfstream.h"
#include "cadhost/engine/database.h"
#include "common/testsupport/testsupport.h"
#include "testdrawing.h"

#include <gtest/gtest.h>

TEST(Fuzz, DrawingFiles) {
    const auto db = MakeTestDrawing();
    const std::vector<QByteArray> seeds = {QByteArray::fromStdString(dxf::DrawingToDxf(*db)),
                                           QByteArray::fromStdString(dxf::DrawingToDxf(cadhost::Database()))};
    int accepted = 0;
    const int runs = testsupport::Fuzz(seeds, 1500, 8.0, 4242, [&](const QByteArray& data) {
        std::unique_ptr<cadhost::Database> read;
        try {
            read = dxf::DrawingFromDxf(data);
        } catch (const dxf::DxfError& e) {
            EXPECT_FALSE(e.message().isEmpty());
            return;
        }
        ++accepted;
        ASSERT_NO_THROW(dxf::DrawingFromDxf(QByteArray::fromStdString(dxf::DrawingToDxf(*read))));
    });
    EXPECT_GT(runs, 10); // on a loaded machine the time runs out first
    EXPECT_GT(accepted, 0);
}
