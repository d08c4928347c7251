#!/usr/bin/env python3
"""Golden remittance files of the collection-file tests, written straight
from the banks' record tables, without the C++ code.

Every record is a list of (from, to, value) rows, positions 1-based with
both ends included, exactly as the banks' layouts give them; the script
checks that the rows cover every position once. The fixture collection is
the one that the C++ golden test builds (KxCNABGolden in kxCNABTest.cpp),
the beneficiary's number and the second payer's CEP typed with their masks.

    gerar_goldens.py            writes the golden files beside this script
    gerar_goldens.py --verificar  fails when a committed file differs
"""
import datetime
import os
import sys

AQUI = os.path.dirname(os.path.abspath(__file__))

# ---------------------------------------------------------------- fields

SINAIS = "`~'\"!@#$%^&*()_-+=|/\\{}[]:;,.<>"
ACENTOS = {"A": "ÀÁÂÃÄ", "C": "Ç", "E": "ÈÉÊË", "I": "ÌÍÎÏ", "N": "Ñ", "O": "ÒÓÔÕÖ", "U": "ÙÚÛÜ"}


def limpar(valor):
    """Upper case, trimmed, accents dropped, anything else a blank."""
    texto = "".join(c.upper() if len(c.upper()) == 1 else c for c in valor)
    texto = texto.strip("".join(chr(i) for i in range(33)))
    saida = []
    for c in texto:
        if c == " " or ("0" <= c <= "9") or ("A" <= c <= "Z") or ("a" <= c <= "z") or c in SINAIS:
            saida.append(c)
            continue
        base = [b for b, acentuadas in ACENTOS.items() if c in acentuadas]
        saida.append(base[0] if base else " ")
    return "".join(saida)


def sem_mascara(valor):
    """A CPF, CNPJ or CEP without the punctuation people type into it."""
    return "".join(c for c in valor if c not in "./-" and not c.isspace())


def A(valor, n):
    return limpar(valor)[:n].ljust(n, " ")


def N(valor, n):
    return limpar(valor)[-n:].rjust(n, "0")


def A0(valor, n):
    return limpar(valor)[:n].ljust(n, "0")


def NB(valor, n):
    return limpar(valor)[-n:].rjust(n, " ")


def brancos(n):
    return " " * n


def zeros(n):
    return "0" * n


ZERO = datetime.datetime(1899, 12, 30)


def ddmmyy(d):
    return (d or ZERO).strftime("%d%m%y")


def ddmmyyyy(d):
    d = d or ZERO
    return "%02d%02d%04d" % (d.day, d.month, d.year)


def hhmmss(d):
    return (d or ZERO).strftime("%H%M%S")


def valor(centavos, n):
    texto = str(centavos)
    assert 0 <= centavos and len(texto) <= n
    return texto.rjust(n, "0")


def modulo11(digitos):
    soma, peso = 0, 2
    for c in reversed(digitos):
        soma += int(c) * peso
        peso = 2 if peso == 9 else peso + 1
    r = soma % 11
    return "0" if r < 2 else str(11 - r)


def registro(largura, campos):
    linha = [None] * largura
    for de, ate, texto in campos:
        assert len(texto) == ate - de + 1, (de, ate, texto)
        for p in range(de, ate + 1):
            assert linha[p - 1] is None, p
            linha[p - 1] = texto[p - de]
    assert None not in linha, linha.index(None) + 1
    texto = "".join(linha)
    assert all(" " <= c <= "~" for c in texto)
    return texto


# ---------------------------------------------------------------- fixture

def d(*args):
    return datetime.datetime(*args)


# The beneficiary's number and the second payer's CEP as people type them.
CEDENTE = dict(tipo="J", cpfcgc="12.345.678/0001-95", nome="Frigorífico São João Ltda", codigo="654321",
               agencia="1234", dig_agencia="5", conta="98765", dig_conta="4")

TITULOS = [
    dict(seu="SN-0001/A", nosso="12345678", carteira="12", documento="DOC-7788",
         vencimento=d(2026, 4, 20), data_doc=d(2026, 3, 10), valor=123456, especie="DM", aceite="S",
         mora=45, data_mora=d(2026, 4, 21), desconto=1234, data_desconto=d(2026, 4, 10), iof=123,
         abatimento=567, ocorrencia="registrar", emissao="cliente", protesto=d(2026, 4, 30),
         baixa=d(2026, 6, 19), instrucoes=["Não receber após 30 dias", "Multa de 2%"],
         sacado=dict(tipo="F", cpfcgc="12345678909", nome="Maria da Conceição Íris", rua="Rua das Flores",
                     numero="100", complemento="Apto 12", bairro="Centro Histórico", cep="89010",
                     cidade="Blumenau", estado="SC")),
    dict(seu="X2", nosso="9876543210", carteira="7", documento="", vencimento=d(2026, 5, 2), data_doc=None,
         valor=9999999, especie="ND", aceite="N", mora=0, data_mora=d(2026, 5, 3), desconto=0,
         data_desconto=None, iof=0, abatimento=0, ocorrencia="baixar", emissao="banco", protesto=None,
         baixa=None, instrucoes=[],
         sacado=dict(tipo="O", cpfcgc="", nome="Açougue Boi Gordo & Cia", rua="Av. Brasil", numero="", complemento="",
                     bairro="Água Verde", cep="80000-123", cidade="Curitiba", estado="PR")),
]

ARQUIVO = dict(numero=123, data=d(2026, 3, 15, 14, 30, 45))

# ---------------------------------------------------------------- CNAB400 of 341 and 653

OCORRENCIA_400 = {"registrar": "01", "baixar": "02"}
ESPECIE_400 = {"DM": "01", "ND": "13"}
INSCRICAO_400 = {"F": "01", "J": "02", "O": "03"}


def logradouro(s):
    return s["rua"] + " " + s["numero"] + " " + s["complemento"]


def remessa_341(codigo, nome_banco):
    t0 = TITULOS[0]
    linhas = [registro(400, [
        (1, 11, "01REMESSA01"), (12, 26, A("COBRANCA", 15)), (27, 30, N(CEDENTE["agencia"], 4)),
        (31, 32, "00"), (33, 37, N(CEDENTE["conta"], 5)), (38, 38, A(CEDENTE["dig_conta"], 1)),
        (39, 46, brancos(8)), (47, 76, A(CEDENTE["nome"], 30)), (77, 79, N(codigo, 3)),
        (80, 94, A(nome_banco, 15)), (95, 100, ddmmyy(ARQUIVO["data"])), (101, 394, brancos(294)),
        (395, 400, "000001")])]
    for i, t in enumerate(TITULOS):
        s = t["sacado"]
        linhas.append(registro(400, [
            (1, 1, "1"), (2, 3, N(INSCRICAO_400[CEDENTE["tipo"]], 2)), (4, 17, N(sem_mascara(CEDENTE["cpfcgc"]), 14)),
            (18, 21, N(CEDENTE["agencia"], 4)), (22, 23, "00"), (24, 28, N(CEDENTE["conta"], 5)),
            (29, 29, A(CEDENTE["dig_conta"], 1)), (30, 37, brancos(8)), (38, 62, A(t["seu"], 25)),
            (63, 70, N(t["nosso"], 8)), (71, 83, zeros(13)), (84, 86, N(t["carteira"], 3)),
            (87, 107, brancos(21)), (108, 108, "I"), (109, 110, OCORRENCIA_400[t["ocorrencia"]]),
            (111, 120, A(t["documento"], 10)), (121, 126, ddmmyy(t["vencimento"])),
            (127, 139, valor(t["valor"], 13)), (140, 142, N(codigo, 3)), (143, 147, zeros(5)),
            (148, 149, ESPECIE_400[t["especie"]]), (150, 150, "A" if t["aceite"] == "S" else "N"),
            (151, 156, ddmmyy(t["data_doc"])), (157, 160, brancos(4)), (161, 173, valor(t["mora"], 13)),
            (174, 179, ddmmyy(t["data_desconto"]) if t["data_desconto"] else "000000"),
            (180, 192, valor(t["desconto"], 13)), (193, 205, valor(t["iof"], 13)),
            (206, 218, valor(t["abatimento"], 13)), (219, 220, N(INSCRICAO_400[s["tipo"]], 2)),
            (221, 234, N(sem_mascara(s["cpfcgc"]), 14)), (235, 264, A(s["nome"], 30)), (265, 274, brancos(10)),
            (275, 314, A(logradouro(s), 40)), (315, 326, A(s["bairro"], 12)), (327, 334, A0(sem_mascara(s["cep"]), 8)),
            (335, 349, A(s["cidade"], 15)), (350, 351, NB(s["estado"], 2)), (352, 394, brancos(43)),
            (395, 400, N(str(i + 2), 6))]))
    linhas.append(registro(400, [(1, 1, "9"), (2, 394, brancos(393)), (395, 400, N(str(len(TITULOS) + 2), 6))]))
    return linhas


# ---------------------------------------------------------------- bank 104, 240 positions

MOVIMENTO_240 = {"registrar": "01", "baixar": "02"}
ESPECIE_240 = {"DM": "02", "ND": "19"}
EMISSAO_240 = {"banco": "11", "cliente": "22"}
INSCRICAO_CEDENTE_240 = {"F": "1", "J": "2", "O": "3"}
INSCRICAO_SACADO_240 = {"F": "1", "J": "2", "O": "9"}


def dias(de, ate):
    return (ate - de).days


def remessa_104_240(teste):
    c = CEDENTE
    dv = modulo11(N(c["agencia"], 5) + N(c["conta"], 12))
    linhas = [registro(240, [
        (1, 3, "104"), (4, 7, "0000"), (8, 8, "0"), (9, 17, brancos(9)), (18, 18, INSCRICAO_CEDENTE_240[c["tipo"]]),
        (19, 32, N(sem_mascara(c["cpfcgc"]), 14)), (33, 48, N(c["codigo"], 16)), (49, 52, brancos(4)),
        (53, 57, N(c["agencia"], 5)), (58, 58, N(c["dig_agencia"], 1)), (59, 70, N(c["conta"], 12)),
        (71, 71, N(c["dig_conta"], 1)), (72, 72, dv), (73, 102, A(c["nome"], 30)),
        (103, 132, A("CAIXA ECONOMICA FEDERAL", 30)), (133, 142, brancos(10)), (143, 143, "1"),
        (144, 151, ddmmyyyy(ARQUIVO["data"])), (152, 157, hhmmss(ARQUIVO["data"])),
        (158, 163, N(str(ARQUIVO["numero"]), 6)), (164, 166, "030"), (167, 171, zeros(5)),
        (172, 191, brancos(20)), (192, 211, A("REMESSA-TESTE", 20) if teste else brancos(20)),
        (212, 240, brancos(29))])]
    linhas.append(registro(240, [
        (1, 3, "104"), (4, 7, "0001"), (8, 8, "1"), (9, 9, "R"), (10, 11, "01"), (12, 13, "00"), (14, 16, "020"),
        (17, 17, " "), (18, 18, INSCRICAO_CEDENTE_240[c["tipo"]]), (19, 33, N(sem_mascara(c["cpfcgc"]), 15)),
        (34, 49, N(c["codigo"], 16)), (50, 53, brancos(4)), (54, 58, N(c["agencia"], 5)),
        (59, 59, N(c["dig_agencia"], 1)), (60, 71, N(c["conta"], 12)), (72, 72, N(c["dig_conta"], 1)),
        (73, 73, dv), (74, 103, A(c["nome"], 30)), (104, 143, brancos(40)), (144, 183, brancos(40)),
        (184, 191, N(str(ARQUIVO["numero"]), 8)), (192, 199, ddmmyyyy(ARQUIVO["data"])), (200, 207, brancos(8)),
        (208, 240, brancos(33))]))
    for i, t in enumerate(TITULOS):
        s = t["sacado"]
        mov = MOVIMENTO_240[t["ocorrencia"]]
        juros, desconto = t["mora"] > 0, t["desconto"] > 0
        protesto = t["protesto"] is not None and t["protesto"] > t["vencimento"]
        baixa = t["baixa"] is not None and t["baixa"] > t["vencimento"]
        linhas.append(registro(240, [
            (1, 3, "104"), (4, 7, "0001"), (8, 8, "3"), (9, 13, N(str(2 * i + 1), 5)), (14, 14, "P"), (15, 15, " "),
            (16, 17, mov), (18, 22, N(c["agencia"], 5)), (23, 23, N(c["dig_agencia"], 1)),
            (24, 35, N(c["conta"], 12)), (36, 36, N(c["dig_conta"], 1)), (37, 37, dv), (38, 46, brancos(9)),
            (47, 57, N(t["nosso"], 11)), (58, 58, "1"), (59, 59, "1"), (60, 60, "1"),
            (61, 62, EMISSAO_240[t["emissao"]]), (63, 73, N(t["seu"], 11)), (74, 77, brancos(4)),
            (78, 85, ddmmyyyy(t["vencimento"])), (86, 100, valor(t["valor"], 15)), (101, 105, zeros(5)),
            (106, 106, " "), (107, 108, ESPECIE_240[t["especie"]]), (109, 109, "A" if t["aceite"] == "S" else "N"),
            (110, 117, ddmmyyyy(t["data_doc"])), (118, 118, "1" if juros else "4"),
            (119, 126, ddmmyyyy(t["data_mora"]) if juros and t["data_mora"] else zeros(8)),
            (127, 141, valor(t["mora"], 15) if juros else zeros(15)), (142, 142, "1" if desconto else "0"),
            (143, 150, ddmmyyyy(t["data_desconto"]) if desconto and t["data_desconto"] else zeros(8)),
            (151, 165, valor(t["desconto"], 15) if desconto else zeros(15)), (166, 180, valor(t["iof"], 15)),
            (181, 195, valor(t["abatimento"], 15)), (196, 220, A(t["seu"], 25)), (221, 221, "1" if protesto else "3"),
            (222, 223, N(str(dias(t["vencimento"], t["protesto"])), 2) if protesto else "00"),
            (224, 224, "1" if baixa else "2"),
            (225, 227, N(str(dias(t["vencimento"], t["baixa"])), 3) if baixa else "000"),
            (228, 229, "09"), (230, 240, brancos(11))]))
        linhas.append(registro(240, [
            (1, 3, "104"), (4, 7, "0001"), (8, 8, "3"), (9, 13, N(str(2 * i + 2), 5)), (14, 14, "Q"), (15, 15, " "),
            (16, 17, mov), (18, 18, N(INSCRICAO_SACADO_240[s["tipo"]], 1)), (19, 33, N(sem_mascara(s["cpfcgc"]), 15)),
            (34, 73, A(s["nome"], 40)), (74, 113, A(logradouro(s), 40)), (114, 128, A(s["bairro"], 15)),
            (129, 136, A0(sem_mascara(s["cep"]), 8)), (137, 151, A(s["cidade"], 15)), (152, 153, NB(s["estado"], 2)),
            (154, 154, "0"), (155, 169, zeros(15)), (170, 209, brancos(40)), (210, 212, brancos(3)),
            (213, 232, brancos(20)), (233, 240, brancos(8))]))
    linhas.append(registro(240, [
        (1, 3, "104"), (4, 7, "0001"), (8, 8, "5"), (9, 17, brancos(9)), (18, 23, N(str(len(linhas)), 6)),
        (24, 29, zeros(6)), (30, 46, zeros(17)), (47, 69, brancos(23)), (70, 75, zeros(6)), (76, 92, zeros(17)),
        (93, 123, brancos(31)), (124, 240, brancos(117))]))
    linhas.append(registro(240, [
        (1, 3, "104"), (4, 7, "9999"), (8, 8, "9"), (9, 17, brancos(9)), (18, 23, "000001"),
        (24, 29, N(str(len(linhas) + 1), 6)), (30, 35, brancos(6)), (36, 240, brancos(205))]))
    return linhas


# ---------------------------------------------------------------- bank 104, 400 positions

def remessa_104_400():
    c = CEDENTE
    linhas = [registro(400, [
        (1, 11, "01REMESSA01"), (12, 26, A("COBRANCA", 15)), (27, 30, N(c["agencia"], 4)),
        (31, 41, N(c["conta"], 11)), (42, 42, A(c["dig_conta"], 1)), (43, 46, brancos(4)),
        (47, 76, A(c["nome"], 30)), (77, 79, "104"), (80, 94, A("C ECON FEDERAL", 15)),
        (95, 100, ddmmyy(ARQUIVO["data"])), (101, 389, brancos(289)), (390, 394, N(str(ARQUIVO["numero"]), 5)),
        (395, 400, "000001")])]
    for i, t in enumerate(TITULOS):
        s = t["sacado"]
        # The bank's nosso-número digit: modulo 11, weights 2 to 9, over 17 positions.
        digito = modulo11(N(t["nosso"], 17))
        linhas.append(registro(400, [
            (1, 1, "1"), (2, 3, N(INSCRICAO_400[c["tipo"]], 2)), (4, 17, N(sem_mascara(c["cpfcgc"]), 14)),
            (18, 21, N(c["agencia"], 4)), (22, 32, N(c["conta"], 11)), (33, 33, A(c["dig_conta"], 1)),
            (34, 35, brancos(2)), (36, 37, "00"), (38, 62, A(t["seu"], 25)), (63, 72, N(t["nosso"], 10)),
            (73, 73, N(digito, 1)), (74, 76, brancos(3)), (77, 106, A("  ".join(t["instrucoes"]), 30)),
            (107, 108, N(t["carteira"], 2)), (109, 110, "01"), (111, 120, A(t["seu"], 10)),
            (121, 126, ddmmyy(t["vencimento"])), (127, 139, valor(t["valor"], 13)), (140, 142, "104"),
            (143, 147, zeros(5)), (148, 149, "09"), (150, 150, "N"), (151, 156, ddmmyy(t["data_doc"])),
            (157, 160, brancos(4)), (161, 173, zeros(13)), (174, 179, zeros(6)), (180, 192, zeros(13)),
            (193, 205, zeros(13)), (206, 218, zeros(13)), (219, 220, N(INSCRICAO_400[s["tipo"]], 2)),
            (221, 234, N(sem_mascara(s["cpfcgc"]), 14)), (235, 274, A(s["nome"], 40)), (275, 314, A(logradouro(s), 40)),
            (315, 326, A(s["bairro"], 12)), (327, 334, A0(sem_mascara(s["cep"]), 8)), (335, 349, A(s["cidade"], 15)),
            (350, 351, NB(s["estado"], 2)), (352, 357, zeros(6)), (358, 367, zeros(10)), (368, 389, brancos(22)),
            (390, 391, "00"), (392, 393, "00"), (394, 394, "1"), (395, 400, N(str(i + 2), 6))]))
    linhas.append(registro(400, [(1, 1, "9"), (2, 394, brancos(393)), (395, 400, N(str(len(TITULOS) + 2), 6))]))
    return linhas


# ---------------------------------------------------------------- files

def arquivos():
    return {
        "remessa_341_cnab400.rem": remessa_341("341", "Banco Itaú S.A."),
        "remessa_653_cnab400.rem": remessa_341("653", "Banco Indusval S. A. - Voiter"),
        "remessa_104_cnab240.rem": remessa_104_240(teste=True),
        # This layout only registers titles.
        "remessa_104_cnab400.rem": (lambda: [TITULOS[1].update(ocorrencia="registrar"), remessa_104_400()][1])(),
    }


def main():
    verificar = "--verificar" in sys.argv
    falhas = 0
    for nome, linhas in arquivos().items():
        conteudo = "".join(linha + "\r\n" for linha in linhas).encode("ascii")
        caminho = os.path.join(AQUI, nome)
        if verificar:
            with open(caminho, "rb") as f:
                if f.read() != conteudo:
                    print("diferente do gerado:", nome)
                    falhas += 1
        else:
            with open(caminho, "wb") as f:
                f.write(conteudo)
    return 1 if falhas else 0


if __name__ == "__main__":
    sys.exit(main())
