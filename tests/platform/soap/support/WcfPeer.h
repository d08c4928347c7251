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
#include <gtest/gtest.h>

namespace zorva::soap::testing {

// Fixture of the peer tests: the target's peer (zorva_add_peer_test) runs once
// per test suite; each test fails when it could not start.
class WcfPeerTest : public ::testing::Test
{
protected:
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

private:
    static inline std::unique_ptr<WcfPeer> s_peer;
    static inline QString s_error;
};

} // namespace zorva::soap::testing
#endif
