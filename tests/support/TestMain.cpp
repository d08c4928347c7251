// The one main() of every test executable: a QApplication (headless unless
// the caller chose a platform) so that widgets, fonts and the clipboard work.
#include <QApplication>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// A parameter that GoogleTest cannot print shows as its bytes ("24-byte
// object <…>") or as an address in the test's name, as ctest lists it:
// unreadable, and different from build to build. Such tests are named by
// one that fails, until their parameter gets a PrintTo.
class UnreadableParameters : public ::testing::Test {
public:
    explicit UnreadableParameters(QStringList tests) : m_tests(std::move(tests)) {}
    void TestBody() override
    {
        ADD_FAILURE() << "parameters shown as bytes or addresses (give their type a PrintTo):\n"
                      << m_tests.join(u'\n').toStdString();
    }

private:
    QStringList m_tests;
};

void registerUnreadableParameters()
{
    static const QRegularExpression unreadable(QStringLiteral("byte object <|0x[0-9a-fA-F]{6,}"));
    const ::testing::UnitTest &unit = *::testing::UnitTest::GetInstance();
    QStringList tests;
    for (int i = 0; i < unit.total_test_suite_count(); ++i) {
        const ::testing::TestSuite &suite = *unit.GetTestSuite(i);
        for (int j = 0; j < suite.total_test_count(); ++j) {
            const ::testing::TestInfo &test = *suite.GetTestInfo(j);
            if (test.value_param() && unreadable.match(QString::fromUtf8(test.value_param())).hasMatch())
                tests << QStringLiteral("%1.%2").arg(QString::fromUtf8(suite.name()), QString::fromUtf8(test.name()));
        }
    }
    if (tests.isEmpty())
        return;
    ::testing::RegisterTest("TestNames", "ShowEveryParameterReadably", nullptr, nullptr, __FILE__, __LINE__,
                            [tests]() -> ::testing::Test * { return new UnreadableParameters(tests); });
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    registerUnreadableParameters();
    return RUN_ALL_TESTS();
}
