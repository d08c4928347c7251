"""Checks of the binding generator on small descriptions, good and broken."""

import contextlib
import io
import os
import tempfile
import unittest

import soapgen

BASE = """
namespace svc uri "http://tempuri.org/" cpp Service
namespace Z datacontract
namespace Dom datacontract
suffix Z 51p1vPsU
suffix Dom YCIsJlsP
contract Dom:Carga
  Numero int 0x1
end
contract Z:RetornoOfCargaYCIsJlsP
  CodigoMensagem int 0x1
  Objeto Dom:Carga 0x5
end
contract Z:RetornoOfboolean
  Objeto boolean 0x1
end
interface svc:ICargas encoding utf-8 action "http://tempuri.org/ICargas/%operationName%" style document
  operation Buscar 0x5 result BuscarResult Z:RetornoOfCargaYCIsJlsP 0x4 ns
    param numero string 0x4
end
unit WSCargas
  interface svc:ICargas
  type Dom:Carga
  type Z:RetornoOfCargaYCIsJlsP
  element Z:RetornoOfCargaYCIsJlsP
end
unitorder WSCargas
"""


def check(text):
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "test.soapdesc")
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        model = soapgen.Model()
        model.parse_file(path)
        model.check()
        return soapgen.Generator(model, "zorva::services", "services").run()


class GeneratorChecks(unittest.TestCase):
    def assertRefused(self, text, fragment):
        with self.assertRaises(soapgen.DescriptionError) as caught:
            check(text)
        self.assertIn(fragment, str(caught.exception))

    def test_good_description_generates_every_file(self):
        files = check(BASE)
        self.assertIn("include/services/Z.h", files)
        self.assertIn("include/services/ICargas.h", files)
        self.assertIn("src/Units.cpp", files)
        units = files["src/Units.cpp"]
        self.assertIn('{::zorva::soap::OperationStep::Method, "Buscar", "BuscarResult", -1, nullptr, 0x5}', units)
        self.assertIn('{::zorva::soap::OperationStep::Param, "Buscar", "BuscarResult", 0, nullptr, 0x4}', units)
        self.assertLess(units.index("RetornoOfCargaYCIsJlsP::typeInfo()"),
                        units.index("RetornoOfCargaYCIsJlsP::elementInfo()"))

    def test_a_source_includes_only_the_namespaces_its_types_refer_to(self):
        files = check(BASE)
        self.assertIn('#include "services/Dom.h"', files["src/Z.cpp"])
        self.assertNotIn("Contracts.h", files["src/Z.cpp"])
        self.assertNotIn('#include "services/Z.h"', files["src/Dom.cpp"])

    def test_names_resolve(self):
        self.assertRefused(BASE.replace("Objeto Dom:Carga 0x5", "Objeto Dom:Cargo 0x5"), "Dom:Cargo' is not declared")
        self.assertRefused(BASE.replace("Objeto Dom:Carga 0x5", "Objeto Nada:Carga 0x5"), "namespace 'Nada'")
        self.assertRefused(BASE + "contract Dom:Carga\nend\n", "declared twice")

    def test_members_stand_in_code_point_order_unless_schema_order(self):
        broken = BASE.replace("  CodigoMensagem int 0x1\n  Objeto Dom:Carga 0x5\n",
                              "  Objeto Dom:Carga 0x5\n  CodigoMensagem int 0x1\n")
        self.assertRefused(broken, "code-point order")
        check(broken.replace("contract Z:RetornoOfCargaYCIsJlsP", "contract Z:RetornoOfCargaYCIsJlsP schemaorder"))
        # Upper case sorts before lower case.
        self.assertRefused(BASE.replace("  Numero int 0x1\n", "  abc int 0x1\n  Numero int 0x1\n"), "code-point order")

    def test_envelope_names_obey_the_suffix_rule(self):
        self.assertRefused(BASE.replace("RetornoOfCargaYCIsJlsP", "RetornoOfCarga51p1vPsU"), "naming rule")
        self.assertRefused(BASE.replace("RetornoOfboolean", "RetornoOfBoolean"), "naming rule")
        self.assertRefused(BASE.replace("suffix Dom YCIsJlsP\n", ""), "no envelope suffix")

    def test_units_register_what_their_operations_reach(self):
        self.assertRefused(BASE.replace("  type Dom:Carga\n", ""), "Dom:Carga, reachable from svc:ICargas")
        self.assertRefused(BASE.replace("  type Z:RetornoOfCargaYCIsJlsP\n  element Z:RetornoOfCargaYCIsJlsP\n",
                                        "  element Z:RetornoOfCargaYCIsJlsP\n  type Z:RetornoOfCargaYCIsJlsP\n"),
                           "before its type class")
        self.assertRefused(BASE.replace("unitorder WSCargas", "unitorder Outra"), "missing from the unit order")

    def test_own_units_take_their_place_in_the_start_up_list(self):
        text = BASE.replace("unitorder WSCargas", "ownunit U_Exportacao\nunitorder U_Exportacao WSCargas")
        files = check(text)
        units, header = files["src/Units.cpp"], files["include/services/Units.h"]
        self.assertIn("void U_Exportacao_Startup();", header)
        self.assertNotIn("void U_Exportacao_Startup()\n{", units)  # written by hand
        self.assertLess(units.index('{"U_Exportacao", &U_Exportacao_Startup, &U_Exportacao_Shutdown}'),
                        units.index('{"WSCargas", &WSCargas_Startup, &WSCargas_Shutdown}'))
        self.assertIn("return std::span<const LibraryUnit>(g_libraryUnits, 2);", units)
        self.assertIn("return std::span<const BindingUnit>(g_units, 1);", units)
        self.assertRefused(text.replace("unitorder U_Exportacao WSCargas", "unitorder WSCargas"),
                           "U_Exportacao is missing from the unit order")
        self.assertRefused(BASE.replace("unitorder WSCargas", "unitorder WSCargas U_Exportacao"), "which is no unit")
        self.assertRefused(text.replace("ownunit U_Exportacao", "ownunit U_Exportacao\nownunit WSCargas"),
                           "a binding unit and an own unit")

    def test_enumeration_values_become_distinct_ascii_identifiers(self):
        good = BASE + "enum Dom:TipoContaBanco\n  Corrente Poupança\nend\n"
        header = check(good)["include/services/Dom.h"]
        self.assertIn("enum class TipoContaBanco : int { Corrente, Poupanca };", header)
        self.assertIn('"Poupan\\303\\247a"', check(good)["src/Dom.cpp"])
        self.assertRefused(BASE + "enum Dom:E\n  Poupança Poupanca\nend\n", "clash as C++ identifiers")

    def test_only_an_open_enumeration_may_list_no_value(self):
        self.assertRefused(BASE + "enum Dom:TipoIntegracao\nend\n", "has no values")
        source = check(BASE + "enum Dom:TipoIntegracao open\nend\n")["src/Dom.cpp"]
        self.assertIn("TipoIntegracao", source)
        self.assertNotIn("names[] = {}", source)

    def test_two_types_may_share_an_xml_name(self):
        text = BASE.replace("unit WSCargas\n", "unit WSCargas\n  type Dom:DatasetA\n  type Dom:DatasetB\n") + (
            "contract Dom:DatasetA xml ReturnDataset\n  A string 0x1\nend\n"
            "contract Dom:DatasetB xml ReturnDataset\n  B string 0x1\nend\n")
        files = check(text)
        units = files["src/Units.cpp"]
        self.assertIn('DatasetA::typeInfo(); }, 0, "Dom.DatasetA", "ReturnDataset"}', units)
        self.assertIn('DatasetB::typeInfo(); }, 0, "Dom.DatasetB", "ReturnDataset"}', units)
        self.assertIn('{::zorva::soap::TypeCategory::Class, "ReturnDataset"', files["src/Dom.cpp"])

    def test_operator_namespace_procedures_out_parameters_and_plain_http_ports(self):
        text = BASE.replace("unitorder WSCargas", "unitorder WSCargas Rpc Ravex") + """
namespace op setting Ravex.Namespace default "http://operador.invalid/sivirafull/Service.asmx" cpp Ravex
namespace urn uri "urn:U_SDM-ISDMCep" cpp Cep
contract op:Retorno schemaorder
  Id int 0x0
  schema xmlDocument 0x80
  Entregas op:ArrayOfRetorno 0x1 item -
end
array op:ArrayOfRetorno of op:Retorno item Retorno
interface op:Soap encoding utf-8 action "{namespace}/%operationName%" style document
  declare Autenticar returns op:Retorno
    param Login string
  declare GravarLog returns none
end
interface op:Get encoding utf-8 action "" style http
  declare Autenticar returns op:Retorno
end
interface urn:ISDMCep encoding utf-8 action "urn:U_SDM-ISDMCep#%operationName%" style rpc
  declare AS_GetRecords returns anyType
    param Count int
    param Params anyType inout
    param RecsOut int out
end
unit Rpc
  interface urn:ISDMCep
end
unit Ravex
  interface op:Soap
  interface op:Get
  type op:Retorno
  type op:ArrayOfRetorno
end
"""
        files = check(text)
        units = files["src/Units.cpp"]
        self.assertIn('DeploymentSettings::instance().value(QString::fromUtf8("Ravex.Namespace")', units)
        self.assertIn("registerDefaultSoapAction(::zorva::services::Ravex::Soap::interfaceInfo(), "
                      '(uri_op + QString::fromUtf8("/%operationName%")))', units)
        self.assertNotIn("registerOperationSteps(interfaces, ::zorva::services::Ravex", units)
        self.assertIn("{ return ::zorva::services::Ravex::Retorno::typeInfo(); }, 0", units)
        self.assertNotIn("ItemName, []() -> const ::zorva::soap::TypeInfo & "
                         "{ return ::zorva::services::Ravex::Retorno::typeInfo(); }", units)
        soap = files["include/services/Soap.h"]
        self.assertIn("void GravarLog() const;", soap)
        self.assertIn("info{\"Get\", operations, false}", files["src/Get.cpp"])
        cep = files["include/services/ISDMCep.h"]
        self.assertIn("::zorva::soap::XsdVariant AS_GetRecords(qint32 Count, ::zorva::soap::XsdVariant &Params, "
                      "qint32 &RecsOut) const;", cep)
        self.assertIn("ParamDirection::Out", files["src/ISDMCep.cpp"])
        self.assertIn("::zorva::soap::XmlFragment", files["include/services/op.h"])
        self.assertRefused(text.replace("    param Login string\n", "    param Login string 0x4\n"), "takes no flags")
        self.assertRefused(text.replace("style http", "style http\n  operation X 0x5 result XResult string 0x4"),
                           "cannot be registered")

    def test_cpp_names_do_not_clash(self):
        self.assertRefused(BASE + "namespace Dom.Carga datacontract\n", "clashes with type Dom:Carga")


class ArgumentChecks(unittest.TestCase):
    def test_a_fault_never_repeats_what_was_typed(self):
        cases = [
            (["-pSEGREDO", "--out", "x", "d.soapdesc"], "unknown option -p"),
            (["--out", "x", "--senha=SEGREDO", "d.soapdesc"], "unknown option --senha"),
            (["--out", "x", "--list=SEGREDO", "d.soapdesc"], "argument --list"),
            (["--out", "x", "--=SEGREDO", "d.soapdesc"], "unknown option --"),
            (["--out"], "argument --out: expected one argument"),
        ]
        for argv, message in cases:
            with self.subTest(argv=argv):
                err = io.StringIO()
                with contextlib.redirect_stderr(err), contextlib.redirect_stdout(err):
                    try:
                        code = soapgen.main(argv)
                    except SystemExit as e:
                        code = e.code
                self.assertEqual(code, 2)
                self.assertIn(message, err.getvalue())
                self.assertNotIn("SEGREDO", err.getvalue())


class FileChecks(unittest.TestCase):
    def run_main(self, argv):
        err = io.StringIO()
        with contextlib.redirect_stderr(err), contextlib.redirect_stdout(err):
            code = soapgen.main(argv)
        return code, err.getvalue()

    def test_a_file_that_cannot_be_read_or_written_is_one_line(self):
        with tempfile.TemporaryDirectory() as folder:
            good = os.path.join(folder, "good.soapdesc")
            with open(good, "w", encoding="utf-8") as f:
                f.write(BASE)
            latin1 = os.path.join(folder, "latin1.soapdesc")
            with open(latin1, "wb") as f:
                f.write(b"namespace svc uri \"http://tempuri.org/\" cpp Service\n# S\xe3o Paulo\n")
            unreadable = os.path.join(folder, "unreadable.soapdesc")
            with open(unreadable, "w", encoding="utf-8") as f:
                f.write(BASE)
            os.chmod(unreadable, 0)
            out = os.path.join(folder, "out")
            cases = [
                ([os.path.join(folder, "missing.soapdesc")], "cannot read " + folder),
                ([folder], "cannot read " + folder),
                ([latin1], latin1 + ":2: not UTF-8 text"),
                # the output folder is a file
                (["--out", good, good], "cannot write " + good),
            ]
            # root reads a file of mode 0 all the same
            if os.geteuid() != 0:
                cases.append(([unreadable], "cannot read " + unreadable))
            for argv, message in cases:
                with self.subTest(argv=argv):
                    code, err = self.run_main((["--out", out] if argv[0] != "--out" else []) + argv)
                    self.assertEqual(code, 1)
                    self.assertIn(message, err)
                    self.assertEqual(err.count("\n"), 1, err)
                    self.assertTrue(err.startswith("soapgen: "), err)
            self.assertFalse(os.path.exists(out))


if __name__ == "__main__":
    unittest.main()
