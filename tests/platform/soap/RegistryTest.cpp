// Rules of the two registries and of the binding units' start-up steps.
#include "QtPrinters.h"

#include <soapfixture/Contracts.h>
#include <soapfixture/IPedidos.h>
#include <soapfixture/IConsultaRpc.h>
#include <soapfixture/Units.h>

#include <soap/InvokableRegistry.h>
#include <soap/OptionText.h>
#include <soap/SoapError.h>
#include <soap/TypeRegistry.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace zorva::soap;
using namespace zorva::soapfixture;
using namespace zorva::soapfixture::Teste::Pedidos;

namespace {
const QString PedidosNs = QStringLiteral("http://schemas.datacontract.org/2004/07/Teste.Pedidos");
}

TEST(TypeRegistry, FirstRegistrationOfANameWinsForReadingEachClassWritesUnderItsOwn)
{
    TypeRegistry types;
    types.registerClass(Pessoa::typeInfo(), PedidosNs, QStringLiteral("TPessoa"), QStringLiteral("Pessoa"));
    types.registerClass(Pessoa::elementInfo(), PedidosNs, QStringLiteral("Pessoa"));
    types.registerClass(Pessoa::typeInfo(), QStringLiteral("urn:other"), QStringLiteral("Outra"));  // no-op

    EXPECT_EQ(types.find(PedidosNs, QStringLiteral("Pessoa")), &Pessoa::typeInfo());
    EXPECT_EQ(types.findAll(PedidosNs, QStringLiteral("Pessoa")).size(), 2u);
    EXPECT_EQ(types.find(QStringLiteral("urn:other"), QStringLiteral("Outra")), nullptr);
    const auto typeReg = types.registrationOf(Pessoa::typeInfo());
    ASSERT_TRUE(typeReg);
    EXPECT_EQ(typeReg->name, QStringLiteral("TPessoa"));
    EXPECT_EQ(typeReg->xmlName(), QStringLiteral("Pessoa"));
    const auto elementReg = types.registrationOf(Pessoa::elementInfo());
    ASSERT_TRUE(elementReg);
    EXPECT_EQ(elementReg->name, QStringLiteral("Pessoa"));
    EXPECT_TRUE(elementReg->extName.isEmpty());
    EXPECT_EQ(types.counts().typeClasses, 1);
    EXPECT_EQ(types.counts().elementClasses, 1);
}

TEST(TypeRegistry, ItemNameBeforeItsClassIsAnError)
{
    TypeRegistry types;
    EXPECT_THROW(types.registerExternalPropName(Pedido::typeInfo(), QStringLiteral("Itens"),
                                                optiontext::arrayItemName(QStringLiteral("Item"))),
                 RegistryError);
    types.registerClass(Pedido::typeInfo(), PedidosNs, QStringLiteral("Pedido"));
    EXPECT_THROW(types.registerExternalPropName(Pedido::typeInfo(), QStringLiteral("Itens"), QStringLiteral("Item")),
                 RegistryError)
        << "not an option text";
    types.registerExternalPropName(Pedido::typeInfo(), QStringLiteral("Itens"),
                                   optiontext::arrayItemName(QStringLiteral("Item")));
    EXPECT_EQ(types.itemName(Pedido::typeInfo(), QStringLiteral("Itens")), QStringLiteral("Item"));
}

TEST(TypeRegistry, LookupsRunBesideRegistrations)
{
    TypeRegistry types;
    std::atomic<bool> done{false};
    std::atomic<int> found{0};
    std::vector<std::thread> readers;
    for (int i = 0; i < 4; ++i)
        readers.emplace_back([&] {
            while (!done)
                if (types.find(PedidosNs, QStringLiteral("Pedido")))
                    ++found;
        });
    InvokableRegistry interfaces;
    registerFixture(types, interfaces);
    done = true;
    for (auto &t : readers)
        t.join();
    EXPECT_EQ(types.find(PedidosNs, QStringLiteral("Pedido")), &Pedido::typeInfo());
}

TEST(OptionText, ParsesTheRegisteredForms)
{
    EXPECT_EQ(optiontext::parse(QStringLiteral("[ReturnName=\"AdicionarCargaResult\"]")).at(QStringLiteral("ReturnName")),
              QStringLiteral("AdicionarCargaResult"));
    const auto both = optiontext::parse(optiontext::nameSpaceAndItem(QStringLiteral("urn:a"), QStringLiteral("int")));
    EXPECT_EQ(both.at(QStringLiteral("Namespace")), QStringLiteral("urn:a"));
    EXPECT_EQ(both.at(QStringLiteral("ArrayItemName")), QStringLiteral("int"));
    EXPECT_TRUE(optiontext::parse({}).empty());
    for (const char *bad : {"Namespace=\"a\"", "[Namespace=a]", "[Namespace=\"a\",ArrayItemName=\"b\"]", "[=\"a\"]",
                            "[Namespace=\"a\", Namespace=\"b\"]"})
        EXPECT_THROW(optiontext::parse(QLatin1String(bad)), RegistryError) << bad;
}

TEST(BindingUnits, RegistrationsCountsAndSoapActions)
{
    TypeRegistry types;
    InvokableRegistry interfaces;
    registerFixture(types, interfaces);

    const auto t = types.counts();
    EXPECT_EQ(t.typeClasses, 7);
    EXPECT_EQ(t.elementClasses, 4);
    EXPECT_EQ(t.enumerations, 2);
    EXPECT_EQ(t.arrays, 3);
    EXPECT_EQ(t.itemNames, 4);
    EXPECT_EQ(t.simpleTypes, 1);
    const auto i = interfaces.counts();
    EXPECT_EQ(i.interfaces, 2);
    EXPECT_EQ(i.operations, 5);
    EXPECT_EQ(i.elements, 13);

    const auto reg = interfaces.registrationOf(Service::IPedidos::interfaceInfo());
    ASSERT_TRUE(reg);
    EXPECT_EQ(reg->namespaceUri, QStringLiteral("http://tempuri.org/"));
    EXPECT_EQ(reg->encoding, QStringLiteral("utf-8"));
    EXPECT_EQ(reg->options, unsigned(InvokeOption::HasDefaultSoapAction) | unsigned(InvokeOption::Document));
    const auto &method = reg->methods.at(QStringLiteral("EnviarPedido"));
    EXPECT_EQ(method.returnName, QStringLiteral("EnviarPedidoResult"));
    EXPECT_EQ(method.flags, 0x5u);
    EXPECT_EQ(method.elements.at(QStringLiteral("codigos")).optionText,
              QStringLiteral("[Namespace=\"http://schemas.microsoft.com/2003/10/Serialization/Arrays\", ArrayItemName=\"int\"]"));
    EXPECT_EQ(method.elements.at(QStringLiteral("tipo")).flags, 0u);
    EXPECT_EQ(method.elements.at(QStringLiteral("tipo")).namespaceUri,
              QStringLiteral("http://schemas.datacontract.org/2004/07/Teste.Enumeradores"));
    EXPECT_EQ(method.elements.at(QStringLiteral("observacao")).optionText, QString());
    EXPECT_EQ(method.elements.count(QStringLiteral("protocolo")), 0u) << "a plain int is not registered";
    EXPECT_EQ(method.elements.at(QStringLiteral("EnviarPedidoResult")).optionText,
              QStringLiteral("[Namespace=\"%1\"]").arg(PedidosNs));
    EXPECT_EQ(method.elements.at(QStringLiteral("EnviarPedidoResult")).flags, 0x4u);

    EXPECT_EQ(reg->methods.at(QStringLiteral("EnviarArquivo")).elements.at(QStringLiteral("arquivo")).optionText,
              QStringLiteral("[Namespace=\"http://schemas.microsoft.com/Message\"]"));

    EXPECT_EQ(interfaces.soapAction(Service::IPedidos::interfaceInfo(), QStringLiteral("EnviarPedido")),
              QStringLiteral("http://tempuri.org/IPedidos/EnviarPedido"));
    InvokableRegistry rpc;
    TypeRegistry rpcTypes;
    registerFixtureRpc(rpcTypes, rpc);
    EXPECT_EQ(rpc.soapAction(Service::IConsultaRpc::interfaceInfo(), QStringLiteral("Consultar")), QString());
    EXPECT_EQ(rpc.registrationOf(Service::IConsultaRpc::interfaceInfo())->options,
              unsigned(InvokeOption::HasDefaultSoapAction))
        << "an empty pattern still counts as a default action; no document option";
}

TEST(BindingUnits, SecondStartupInOneLoadRegistersNothing)
{
    const auto units = bindingUnits();
    ASSERT_EQ(units.size(), 2u);
    EXPECT_STREQ(units[0].name, "Fixture");
    EXPECT_STREQ(units[1].name, "FixtureRpc");
    const auto before = TypeRegistry::instance().counts().typeClasses;
    Fixture_Startup();
    const auto afterFirst = TypeRegistry::instance().counts();
    const auto interfacesAfterFirst = InvokableRegistry::instance().counts();
    EXPECT_EQ(afterFirst.typeClasses, before + 7);
    Fixture_Startup();
    Fixture_Shutdown();
    Fixture_Startup();
    EXPECT_EQ(TypeRegistry::instance().counts().typeClasses, afterFirst.typeClasses);
    EXPECT_EQ(TypeRegistry::instance().counts().itemNames, afterFirst.itemNames);
    EXPECT_EQ(InvokableRegistry::instance().counts().elements, interfacesAfterFirst.elements);
}
