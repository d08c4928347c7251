#pragma once
// The five fixed maps from the columns of the bank-slip data sets to the
// field names and JSON kinds of the bank-slip web API. Built once by the
// library's start-up, freed by its finalization; nothing changes them in
// between. The maps hold names only, never values.

#include <QString>

#include <memory>
#include <utility>
#include <vector>

enum TJSONTipoCampo { tpString, tpNumeric, tpInteger, tpBoolean, tpDate, tpDateTime, tpMoney };

// One map entry.
class TDeDadosParaJSON
{
public:
    TDeDadosParaJSON(const QString &ANomeColunaDataSet, const QString &ANomeColunaAPI,
                     TJSONTipoCampo ATipoDoCampoJSon);

    QString NomeColunaDataSet() const { return FNomeColunaDataSet; }
    void SetNomeColunaDataSet(const QString &AValor) { FNomeColunaDataSet = AValor; }
    QString NomeColunaAPI() const { return FNomeColunaAPI; }
    void SetNomeColunaAPI(const QString &AValor) { FNomeColunaAPI = AValor; }
    TJSONTipoCampo TipoDoCampoJSON() const { return FTipoDoCampoJSON; }
    void SetTipoDoCampoJSON(TJSONTipoCampo AValor) { FTipoDoCampoJSON = AValor; }

private:
    QString FNomeColunaDataSet;
    QString FNomeColunaAPI;
    TJSONTipoCampo FTipoDoCampoJSON;
};

// A map: keys in their order, repeated keys kept, each with its owned entry.
class TMapaCampos
{
public:
    void Add(const QString &AChave, std::unique_ptr<TDeDadosParaJSON> AEntrada);
    int Count() const { return int(FItens.size()); }
    const QString &Strings(int AIndice) const { return FItens.at(size_t(AIndice)).first; }
    const TDeDadosParaJSON *Objects(int AIndice) const { return FItens.at(size_t(AIndice)).second.get(); }
    // The first entry under the key, or -1.
    int IndexOf(const QString &AChave) const;
    // The entry of the first such key, or nullptr.
    const TDeDadosParaJSON *Entrada(const QString &AChave) const;

private:
    std::vector<std::pair<QString, std::unique_ptr<TDeDadosParaJSON>>> FItens;
};

// The maps; null outside the library's life.
extern TMapaCampos *MapaCamposTitulo;
extern TMapaCampos *MapaCamposImpressao;
extern TMapaCampos *MapaCamposCedente;
extern TMapaCampos *MapaCamposConta;
extern TMapaCampos *MapaCamposConvenio;

// The unit's initialization (builds the maps; a second call adds nothing)
// and finalization (frees them).
void InicializarUDeDadosParaJSON();
void FinalizarUDeDadosParaJSON();
