#pragma once
// Check digits and fixed-width field formatting shared by every bank rule,
// the bar code, the slips and the collection files. Pure functions.
//
// The digit routines read their argument one character at a time as a
// decimal digit; any other character raises EkxCobranca (conversion error).

#include "kxboleto/kxDataHora.h"
#include "kxboleto/kxValor.h"

#include <QString>

// Whole days from 1997-10-07 to the date, as decimal text (may be negative
// or longer than four digits: the bar code applies its own rule).
QString CalcularFatorVencimento(TkxDataHora AData);

QString Modulo10(const QString &AValor);
QString Modulo11(const QString &AValor, int APesoMaximo = 9, bool ARestoApenas = false);
QString Modulo11Peso9(const QString &AValor);
QString Modulo11Digito(const QString &AValor, int APesoMaximo = 9, bool ARestoApenas = false);
QString Modulo10Pesos(const QString &AValor);

QString FormatarCampo(const QString &AValor, int ATamanho, bool AAlinharEsquerda = false,
                      QChar APreenchimento = QLatin1Char(' '));
// The same field written into ATamanho characters at ADestino, for callers
// that assemble fixed-width records without intermediate strings.
void FormatarCampoEm(QChar *ADestino, QStringView AValor, int ATamanho, bool AAlinharEsquerda = false,
                     QChar APreenchimento = QLatin1Char(' '));
QString FormatarMascara(const QString &AMascara, const QString &AValor);
QString RemoverZerosEsquerda(const QString &AValor);
// A registration number (CPF or CNPJ) or postal code without the
// punctuation people type into it: ".", "/", "-" and blanks go, every other
// character stays ("04538-133" becomes "04538133").
QString kxSemMascara(const QString &AValor);

// The modulus-10 and modulus-11 check digits as numbers, for callers that
// assemble fixed-width texts without intermediate strings.
int kxDigitoModulo10(QStringView AValor);
int kxDigitoModulo11(QStringView AValor, int APesoMaximo = 9);

// The digit value of one character, or the conversion error.
int kxDigito(QChar ACaractere);
// The text without leading and trailing blanks and control characters.
QString kxAparar(const QString &AValor);
// An exact amount as "#,##0.00" in the system's separators, rounded half
// away from zero, as the slips and the collection report print it.
QString kxFormatarValor(const TkxValor &AValor);
