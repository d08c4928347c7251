#pragma once

#include <QString>

#include <memory>

class QProcess;

namespace zorva::soap::testing {

// A WCF service on Mono (built by zorva_add_wcf_peer) running on a loopback
// port for the life of this object. Starting raises std::runtime_error with
// the peer's own output when it does not come up.
class WcfPeer
{
public:
    WcfPeer(const QString &mono, const QString &exe);
    ~WcfPeer();
    WcfPeer(const WcfPeer &) = delete;
    WcfPeer &operator=(const WcfPeer &) = delete;

    // The endpoint of one service contract ("http://127.0.0.1:<port>/ICargas").
    QString address(const QString &contract) const { return m_base + contract; }

private:
    std::unique_ptr<QProcess> m_process;
    QString m_base;
};

} // namespace zorva::soap::testing

#ifdef ZORVA_WCF_PEER
#include <soap/CurlTransport.h>
#include <soap/InvokableRegistry.h>
#include <soap/Invoker.h>
#include <soap/TypeRegistry.h>

#include <gtest/gtest.h>

#include <chrono>
#include <utility>

namespace zorva::soap::testing {

// Fixture of the peer tests: the target's peer (zorva_add_peer_test) runs once
// per test suite; each test fails when it could not start. A test registers
// its units into types and interfaces and calls the peer through its proxies.
class WcfPeerTest : public ::testing::Test
{
protected:
    WcfPeerTest() { settings.totalTimeout = std::chrono::milliseconds(30000); }

    static void SetUpTestSuite()
    {
        try {
            s_peer = std::make_unique<WcfPeer>(QStringLiteral(ZORVA_MONO), QStringLiteral(ZORVA_WCF_PEER));
        } catch (const std::exception &e) {
            s_error = QString::fromUtf8(e.what());
        }
    }
    static void TearDownTestSuite() { s_peer.reset(); }
    void SetUp() override
    {
        if (!s_peer)
            FAIL() << "the WCF peer did not start: " << s_error.toStdString();
    }
    static QString address(const QString &contract) { return s_peer->address(contract); }

    // Calls an operation through the typed proxy of one of the peer's service
    // contracts, with the fixture's registries or the ones given.
    template<class Proxy, class F>
    auto through(const QString &contract, F &&operation) const
    {
        return through<Proxy>(contract, std::forward<F>(operation), types, interfaces);
    }
    template<class Proxy, class F>
    auto through(const QString &contract, F &&operation, const TypeRegistry &withTypes,
                 const InvokableRegistry &withInterfaces) const
    {
        CurlTransport transport(settings);
        Invoker invoker(transport, address(contract), withInterfaces, withTypes);
        return operation(Proxy(invoker));
    }

    TypeRegistry types;
    InvokableRegistry interfaces;
    TransportSettings settings;

private:
    static inline std::unique_ptr<WcfPeer> s_peer;
    static inline QString s_error;
};

} // namespace zorva::soap::testing
#endif
