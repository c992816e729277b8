#pragma once
// A drawing host in this process with the program's layers, bound as
// DocCAD, for the ring's tests; a host that can be lost on demand.

#include "progettotest.h"

#include "cadhost/automation/host.h"
#include "platform/cad/connection.h"

#include <QSet>
#include <QStringList>

#include <ostream>

// Readable texts in the tests' messages.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

// Counts the redraws the drawing asks of the host; its main window stands
// where a test puts it.
class HostContato : public cadserver::HostWindow {
public:
    void Regen(int) override { ++regens; }
    QRect WindowGeometry() const override { return finestra; }
    int regens = 0;
    QRect finestra;
};

class RingTest : public ProgettoTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // The host with the program's template drawing (layers, styles).
    void ApriDisegnoKyklo();
    // From now on every call raises as a host that is gone.
    void PerdiHost();
    // The tag every drawn entity gets: "KykloCAD - " + name, then `etichetta`.
    static void Etichetta(const QString& nomeProgetto, const QString& etichetta);
    // Every entity of model space.
    std::vector<cad::AcadEntity> Entita() const;
    // Item 1 of the entity's record of "KykloCAD - " + `nomeProgetto`.
    static QString TagDi(const cad::AcadEntity& e, const QString& nomeProgetto);
    HostContato* host = nullptr;
    std::shared_ptr<bool> perso;
};
