#pragma once
// The bank rules: one stateless object per bank, registered once at start-up
// under the class name "TkxBanco" + three-digit code and found by that code.

#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <vector>

class TkxTitulo;
class TkxCobranca;
class TkxRetornoCNAB;

// Messages of the lookups; %s is the three-digit bank code.
namespace kxMensagens {
inline constexpr char BancoIndisponivel[] = "O banco %s não está disponível";
inline constexpr char NomeBancoIndisponivel[] = "O nome do banco %s não está disponível";
inline constexpr char BoletosIndisponiveis[] = "Os boletos para o banco %s não estão disponíveis";
inline constexpr char DigitoNossoNumeroIndisponivel[] =
    "O cálculo do dígito do nosso número para o banco %s não está disponível";
inline constexpr char CodigoBarrasIndisponivel[] =
    "A geração de código de barras para títulos do banco %s não está disponível";
inline constexpr char ArquivosIndisponiveis[] =
    "Processamento de arquivos remessa / retorno para o banco %s não está disponível";
inline constexpr char RemessaIndisponivel[] = "A geração de arquivo remessa para o banco %s não está disponível";
inline constexpr char RetornoIndisponivel[] = "O processamento de arquivo retorno do banco %s não está disponível";
// The file messages of the banks without collection files: code, then name.
inline constexpr char RemessaBancoIndisponivel[] = "Geração de arquivo remessa não está disponível para o banco %s - %s";
inline constexpr char RetornoBancoIndisponivel[] =
    "Processamento de arquivo retorno não está disponível para o banco %s - %s";
inline constexpr char RetornoComoRemessaIndisponivel[] =
    "Processamento de arquivo remessa não está disponível para o banco %s - %s";
} // namespace kxMensagens

// The six operations every bank offers.
class TkxRegraBanco
{
public:
    virtual ~TkxRegraBanco() = default;

    // The three-digit bank code; the class name is "TkxBanco" followed by it.
    virtual QString Codigo() const = 0;
    QString NomeClasse() const { return QStringLiteral("TkxBanco") + Codigo(); }

    virtual QString GetNomeBanco() const = 0;
    virtual QString CalcularDigitoNossoNumero(const TkxTitulo &ATitulo) const = 0;
    // Exactly 25 characters: bar code positions 20-44.
    virtual QString GetCampoLivreCodigoBarra(const TkxTitulo &ATitulo) const = 0;
    // The printed forms of five slip boxes. The caller fills the five texts
    // first; each rule overwrites those it formats and leaves the others.
    virtual void FormatarBoleto(const TkxTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                                QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco) const = 0;
    // Fills Remessa with the lines of a remittance file; true when it is to be written.
    virtual bool GerarRemessa(TkxCobranca &ACobranca, QStringList &Remessa) const = 0;
    // Reads a return file, record by record, into the collection; true on
    // success. The collection reads its file through it.
    virtual bool LerRetorno(TkxCobranca &ACobranca, TkxRetornoCNAB &ARetorno) const = 0;
    // The same over the lines of a file already split, one record a line.
    bool LerRetorno(TkxCobranca &ACobranca, const QStringList &Retorno) const;
};

// The process-wide registry. Written during start-up, read afterwards.
class TkxRegistroBancos
{
public:
    static TkxRegistroBancos &Instancia();

    // Registers a rule under its class name; false (and the rule dropped)
    // when that name is already registered.
    bool Registrar(std::unique_ptr<TkxRegraBanco> ARegra);
    // Takes a rule out again (for tests that inject their own rules).
    std::unique_ptr<TkxRegraBanco> Remover(const QString &ANomeClasse);

    const TkxRegraBanco *PorNomeClasse(const QString &ANomeClasse) const;
    // The code as it stands (callers pass the three-digit form).
    const TkxRegraBanco *PorCodigo(const QString &ACodigo) const;
    // Class names in registration order.
    QStringList NomesClasses() const;

private:
    TkxRegistroBancos() = default;
    void Indexar();

    std::vector<std::unique_ptr<TkxRegraBanco>> FRegras;
    std::array<const TkxRegraBanco *, 1000> FPorCodigo{};
};

// The rule for a three-digit code; raises AMensagemSemRegra (with the code
// for %s) when none is registered.
const TkxRegraBanco &kxRegraDoBanco(const QString &ACodigo, const char *AMensagemSemRegra);

// Registers the 28 bank rules, in the start-up order of their units. Called
// once by the library's start-up list; calling it again registers nothing new.
void RegistrarRegrasBancos();
