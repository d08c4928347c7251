#pragma once

#include "kxboleto/kxCedente.h"
#include "kxboleto/kxCriadoNoUso.h"
#include "kxboleto/kxDataHora.h"
#include "kxboleto/kxEnumeracoes.h"
#include "kxboleto/kxPessoa.h"
#include "kxboleto/kxValor.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class TkxCobCodBar;
class TkxLeiauteBoleto;
class TBoleto;
class TBoleto021;
class TBoleto104;
class TBoletoSemRegistro;
class QImage;
namespace zorva::report {
class Report;
}

// One collection title (a bank slip): the amount a payer owes a beneficiary.
// The title carries data only; what a bank makes of it comes from the bank's
// rule, found through the registry by the beneficiary account's bank code.
class TkxTitulo : public QObject
{
    Q_OBJECT
    Q_PROPERTY(TTipoOcorrencia TipoOcorrencia MEMBER TipoOcorrencia)
    Q_PROPERTY(QString OcorrenciaOriginal MEMBER OcorrenciaOriginal)
    Q_PROPERTY(QString MotivoRejeicaoComando MEMBER MotivoRejeicaoComando)
    Q_PROPERTY(QString LocalPagamento MEMBER LocalPagamento)
    Q_PROPERTY(TkxCedente *Cedente READ Cedente CONSTANT)
    Q_PROPERTY(TkxPessoa *Sacado READ Sacado CONSTANT)
    Q_PROPERTY(TkxPessoa *SacadoAvalista READ SacadoAvalista CONSTANT)
    Q_PROPERTY(QString SeuNumero MEMBER SeuNumero)
    Q_PROPERTY(QString NossoNumero MEMBER NossoNumero)
    Q_PROPERTY(QString NumeroDocumento MEMBER NumeroDocumento)
    Q_PROPERTY(QString Carteira MEMBER Carteira)
    Q_PROPERTY(TAceiteDocumento AceiteDocumento MEMBER AceiteDocumento)
    Q_PROPERTY(TImprimeComprovanteEntrega ImprimeComprovanteEntrega MEMBER ImprimeComprovanteEntrega)
    Q_PROPERTY(TImprimeFichaRegistro ImprimeFichaRegistro MEMBER ImprimeFichaRegistro)
    Q_PROPERTY(TEspecieDocumento EspecieDocumento MEMBER EspecieDocumento)
    Q_PROPERTY(double DataProcessamento MEMBER DataProcessamento)
    Q_PROPERTY(double DataDocumento MEMBER DataDocumento)
    Q_PROPERTY(double DataVencimento MEMBER DataVencimento)
    Q_PROPERTY(double DataOcorrencia MEMBER DataOcorrencia)
    Q_PROPERTY(double DataCredito MEMBER DataCredito)
    Q_PROPERTY(double DataAbatimento MEMBER DataAbatimento)
    Q_PROPERTY(double DataDesconto MEMBER DataDesconto)
    Q_PROPERTY(double DataMoraJuros MEMBER DataMoraJuros)
    Q_PROPERTY(double DataProtesto MEMBER DataProtesto)
    Q_PROPERTY(double DataBaixa MEMBER DataBaixa)
    Q_PROPERTY(TkxValor ValorDocumento MEMBER ValorDocumento)
    Q_PROPERTY(TkxValor ValorDespesaCobranca MEMBER ValorDespesaCobranca)
    Q_PROPERTY(TkxValor ValorAbatimento MEMBER ValorAbatimento)
    Q_PROPERTY(TkxValor ValorDesconto MEMBER ValorDesconto)
    Q_PROPERTY(TkxValor ValorMoraJuros MEMBER ValorMoraJuros)
    Q_PROPERTY(TkxValor ValorIOF MEMBER ValorIOF)
    Q_PROPERTY(TkxValor ValorOutrasDespesas MEMBER ValorOutrasDespesas)
    Q_PROPERTY(TkxValor ValorOutrosCreditos MEMBER ValorOutrosCreditos)
    Q_PROPERTY(QStringList Instrucoes MEMBER Instrucoes)
    Q_PROPERTY(TEmissaoBoleto EmissaoBoleto MEMBER EmissaoBoleto)
    Q_PROPERTY(TkxValor DescontoAbatimento MEMBER DescontoAbatimento)
    Q_PROPERTY(TkxValor ValorCobrado MEMBER ValorCobrado)
    Q_PROPERTY(QString Parcela MEMBER Parcela)
    Q_PROPERTY(int TipoIdentificadorBoleto MEMBER TipoIdentificadorBoleto)
    Q_PROPERTY(int CobrancaRegistrada MEMBER CobrancaRegistrada)
    Q_PROPERTY(QString DataJuliana MEMBER DataJuliana)
    Q_PROPERTY(QString ChaveASBACE MEMBER ChaveASBACE)
    Q_PROPERTY(int GeraObsevacaoPadraoVariaveis MEMBER GeraObsevacaoPadraoVariaveis)

public:
    explicit TkxTitulo(QObject *AOwner = nullptr);
    ~TkxTitulo() override;

    TTipoOcorrencia TipoOcorrencia = toRemessaRegistrar;
    QString OcorrenciaOriginal;
    QString MotivoRejeicaoComando;
    QString LocalPagamento;
    QString SeuNumero;
    // The bank's number of the title, without its check digit.
    QString NossoNumero;
    QString NumeroDocumento;
    QString Carteira;
    TAceiteDocumento AceiteDocumento = adNao;
    TImprimeComprovanteEntrega ImprimeComprovanteEntrega = aNao;
    TImprimeFichaRegistro ImprimeFichaRegistro = tNao;
    TEspecieDocumento EspecieDocumento = edRecibo;
    TkxDataHora DataProcessamento = 0;
    TkxDataHora DataDocumento = 0;
    TkxDataHora DataVencimento = 0;
    TkxDataHora DataOcorrencia = 0;
    TkxDataHora DataCredito = 0;
    TkxDataHora DataAbatimento = 0;
    TkxDataHora DataDesconto = 0;
    TkxDataHora DataMoraJuros = 0;
    TkxDataHora DataProtesto = 0;
    TkxDataHora DataBaixa = 0;
    TkxValor ValorDocumento;
    TkxValor ValorDespesaCobranca;
    TkxValor ValorAbatimento;
    TkxValor ValorDesconto;
    TkxValor ValorMoraJuros;
    TkxValor ValorIOF;
    TkxValor ValorOutrasDespesas;
    TkxValor ValorOutrosCreditos;
    QStringList Instrucoes;
    TEmissaoBoleto EmissaoBoleto = ebClienteEmite;
    TkxValor DescontoAbatimento;
    TkxValor ValorCobrado;
    QString Parcela;
    int TipoIdentificadorBoleto = 4;
    // 0 means an unregistered collection.
    int CobrancaRegistrada = 1;
    QString DataJuliana;
    // Bank 021's free field, written by each read of CodigoBarra().
    QString ChaveASBACE;
    int GeraObsevacaoPadraoVariaveis = 0;

    // The owned persons, each created on its first use.
    TkxCedente *Cedente() { return kxCriadoNoUso(FCedente); }
    const TkxCedente *Cedente() const { return kxCriadoNoUso(FCedente); }
    TkxPessoa *Sacado() { return kxCriadoNoUso(FSacado); }
    const TkxPessoa *Sacado() const { return kxCriadoNoUso(FSacado); }
    TkxPessoa *SacadoAvalista() { return kxCriadoNoUso(FSacadoAvalista); }
    const TkxPessoa *SacadoAvalista() const { return kxCriadoNoUso(FSacadoAvalista); }

    // Copies every published property; the owned persons through their own
    // Assign. Name and owner stay.
    void Assign(const TkxTitulo &ATitulo);

    // The three-digit bank code under which the title's rule is looked up.
    QString CodigoBanco() const;
    // The check digit(s) of the nosso número by the title's bank rule.
    QString CalcularDigitoNossoNumero() const;
    QString DigitoNossoNumero() const { return CalcularDigitoNossoNumero(); }
    // A new bar code object on every read, owned by the caller. Stores the
    // free field in ChaveASBACE for bank 021 and clears it for other banks.
    std::unique_ptr<TkxCobCodBar> CodigoBarra();

    // The printed slip (library zorva_kxboleto_boleto). Each call builds the
    // layout of the title's bank, fills it and frees it before returning.
    // Shows the slip in the modal preview; returns when it closes.
    void Visualizar();
    // Prints the slip on the report's printer, without a printer dialog.
    void Imprimir();
    // Writes the slip as a PDF file in the temporary folder, copies its
    // instruction lines into MensagemInstrucao, then prints ("I") or
    // previews ("V") it; returns the file's full path. Raises when the file
    // cannot be written.
    QString GerarPDF(const QString &Operacao, const QString &OrigemGeracao, QStringList &MensagemInstrucao);
    // Page 1 of the default layout at screen resolution, monochrome.
    QImage ImagemBoleto();
    // The compensation form of the default layout, cut from the page it lies
    // on at screen resolution, monochrome.
    QImage ImagemFichaCompensacao();
    // The sum of three numbers written under the current format settings.
    QString ModuloHsbc(const QString &Valor1, const QString &Valor2, const QString &Valor3) const;

private:
    // The fill routines of the four layouts.
    void PrepararBoleto(TBoleto &ABoleto);
    void PrepararBoleto021(TBoleto021 &ABoleto);
    void PrepararBoleto104(TBoleto104 &ABoleto);
    void PrepararBoletoSemRegistro(TBoletoSemRegistro &ABoleto);
    // The layout of the title's bank, filled.
    std::unique_ptr<TkxLeiauteBoleto> LeiautePreenchido();
    // Makes the report print on the first printer whose name holds "PDF".
    void SelecionarImpressoraPDF(zorva::report::Report &ARelatorio) const;
    QString NomeArquivoPDF() const;

    mutable std::unique_ptr<TkxCedente> FCedente;
    mutable std::unique_ptr<TkxPessoa> FSacado;
    mutable std::unique_ptr<TkxPessoa> FSacadoAvalista;
};
