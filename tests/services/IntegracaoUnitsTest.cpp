// The trip-monitoring and meat-traceability export units: their place in the
// library's unit order and the life of their string constants.
#include "QtPrinters.h"

#include <U_IntegracaoMonitoramento.h>
#include <U_IntegracaoSafeTrace.h>
#include <services/Units.h>

#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>

using namespace zorva::services;

namespace {

TEST(IntegracaoUnits, StandAfterTheirBindingsInTheUnitOrder)
{
    QStringList order;
    for (const LibraryUnit &unit : libraryUnits())
        order << QString::fromUtf8(unit.name);
    EXPECT_EQ(order, (QStringList{"WS_CEP", "WSIntegracaoRavex", "U_IntegracaoMonitoramento", "WSIntegracaoSafeTrace",
                                  "U_IntegracaoSafeTrace", "WSCargas", "WSNFe", "WSCTe", "WSMDFe",
                                  "InvoiceCareServices1", "WS_MDE", "U_RoterizacaoVisilogWS", "WS_PamCard",
                                  "U_AverbacaoSeguroATM"}));
    // The binding units keep their own list, in the same order.
    QStringList bindings;
    for (const BindingUnit &unit : bindingUnits())
        bindings << QString::fromUtf8(unit.name);
    order.removeAll(QStringLiteral("U_IntegracaoMonitoramento"));
    order.removeAll(QStringLiteral("U_IntegracaoSafeTrace"));
    EXPECT_EQ(bindings, order);
}

TEST(IntegracaoUnits, ConstantsLiveFromTheFirstLoadToTheLastUnload)
{
    const auto constants = [] {
        return QStringList{SqlConfiguracaoMonitoramento(), SqlConfiguracaoSafeTrace(), SqlClienteParticipaSafeTrace()};
    };
    const auto allEmpty = [&] { return std::ranges::all_of(constants(), &QString::isEmpty); };
    const auto noneEmpty = [&] { return std::ranges::none_of(constants(), &QString::isEmpty); };
    const auto start = [] {
        U_IntegracaoMonitoramento_Startup();
        U_IntegracaoSafeTrace_Startup();
    };
    const auto stop = [] {
        U_IntegracaoSafeTrace_Shutdown();
        U_IntegracaoMonitoramento_Shutdown();
    };
    ASSERT_TRUE(allEmpty());
    // A shut-down that nothing counted in releases nothing and counts nothing.
    stop();
    start();
    EXPECT_TRUE(noneEmpty());
    const QStringList texts = constants();
    // Two loads count in twice: the first unload keeps the constants.
    start();
    EXPECT_EQ(constants(), texts);
    stop();
    EXPECT_EQ(constants(), texts);
    stop();
    EXPECT_TRUE(allEmpty());
    // Loaded again, the unit has its texts again.
    start();
    EXPECT_EQ(constants(), texts);
    stop();
    EXPECT_TRUE(allEmpty());
}

} // namespace
