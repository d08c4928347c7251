#!/usr/bin/env python3
"""Binding generator: reads SOAP description files and writes the C++ bindings.

The description files are the source of every data contract, enumeration,
array type, interface and binding unit. This script checks them and writes,
into the build tree:

  include/<prefix>/Forward.h          forward declarations of every class and enumeration
  include/<prefix>/<Namespace>.h      one header per namespace: contracts, enumerations, descriptors
  include/<prefix>/Contracts.h        includes every namespace header
  include/<prefix>/<Interface>.h      typed proxy of an interface
  include/<prefix>/Units.h            registration and start-up functions of the binding units
  src/*.cpp                           the matching sources

Description format (one statement a line; '#' starts a comment; "..." quotes):

  namespace <alias> datacontract                      data-contract namespace of a CLR namespace
  namespace <alias> uri "<uri>" cpp <Dotted.Name>     any other namespace
  namespace <alias> setting <Key> default "<uri>" cpp <Dotted.Name>
                                                      a namespace that is a deployment setting, read
                                                      when the unit registers (soap/DeploymentSettings.h)
  suffix <alias> <text>                               envelope-name suffix of a namespace
  enum <alias>:<Name> [open] [xml <XmlName>]  ... values ...  end   values in wire order, one or more lines
  array <alias>:<Name> of <type> item <ItemName> [xml <XmlName>]
  simple <alias>:<Name> <type>                        a named simple type (StreamBody: base64Binary)
  contract <alias>:<Name> [schemaorder] [pending] [xml <XmlName>]
      <Member> <type> <flags> [item <ItemName>|item -]  members in wire order; "item -": the
                                                      array member gets no item-name registration
  end
  interface <alias>:<Name> encoding <name|-> action "<pattern>" style document|rpc|http
                                                      ("{namespace}" in the pattern: the interface's
                                                      namespace, also when that is a setting)
      operation <Name> <flags> result <Element> <type> <flags> [ns] [item <ItemName>]
          param <name> <type> [in|out|inout] [<flags> [ns]]   registered when flags are given
      declare <Name> returns <type>|none              an operation declared but not registered: no
          param <name> <type> [in|out|inout]          method or parameter information; the result
  end                                                 element is the answer's single child (document)
                                                      or "return" (rpc)
  unit <Name>
      interface <alias>:<Name> | type <alias>:<Name> | element <alias>:<Name>
  end
  ownunit <Name>                                      a unit of the unit order that registers nothing:
                                                      its start-up and shut-down steps, <Name>_Startup()
                                                      and <Name>_Shutdown(), are written by hand
  unitorder <Unit> <Unit> ...                         binding units and own units, in start-up order

Types: string int long short unsignedByte boolean double decimal dateTime
anyType base64Binary xmlDocument, or <alias>:<Name>. Flags are hexadecimal
member flags. An xmlDocument member holds XML as it came: with flag 0x80 the
one referenced global element, with flag 0x40 every element no other member
takes. Style "http" declares a plain-HTTP port: registered, never called.
A result may be a contract, an array, a simple type, or absent ("none").
A contract marked pending has its members described later; it has none yet.
An open enumeration may list no value: the service names its values, and each
travels as the text the caller gives or the service sends.
<Name> is the C++ name and, unless "xml" gives another, the XML name: two types
of one namespace may share an XML name (the one registered first is read).
"""

import argparse
import io
import keyword
import os
import shlex
import sys
import unicodedata

DATACONTRACT_BASE = "http://schemas.datacontract.org/2004/07/"

SIMPLE = {
    # name: (Kind, C++ value type, value kind that may be nullable)
    "string": ("String", "QString", False),
    "int": ("Int", "qint32", True),
    "long": ("Long", "qint64", True),
    "short": ("Short", "qint16", True),
    "unsignedByte": ("UnsignedByte", "quint8", True),
    "boolean": ("Boolean", "bool", True),
    "double": ("Double", "double", True),
    "decimal": ("Decimal", "::zorva::soap::XsdDecimal", False),
    "dateTime": ("DateTime", "::zorva::soap::XsdDateTime", False),
    "anyType": ("Variant", "::zorva::soap::XsdVariant", False),
    "base64Binary": ("Bytes", "QByteArray", False),
    "xmlDocument": ("Document", "::zorva::soap::XmlFragment", False),
}

CPP_KEYWORDS = set(
    """alignas alignof and and_eq asm auto bitand bitor bool break case catch char char8_t char16_t
    char32_t class compl concept const consteval constexpr constinit const_cast continue co_await
    co_return co_yield decltype default delete do double dynamic_cast else enum explicit export extern
    false float for friend goto if inline int long mutable namespace new noexcept not not_eq nullptr
    operator or or_eq private protected public register reinterpret_cast requires return short signed
    sizeof static static_assert static_cast struct switch template this thread_local throw true try
    typedef typeid typename union unsigned using virtual void volatile wchar_t while xor xor_eq
    signals slots emit foreach forever errno""".split()
)

F_OPTIONAL = 0x1
F_UNBOUNDED = 0x2
F_NILLABLE = 0x4


class DescriptionError(Exception):
    pass


def read_description(path):
    """A description file's text; a file that cannot be read, or is not
    UTF-8, is a DescriptionError that says why in one line."""
    try:
        with open(path, "rb") as f:
            data = f.read()
    except OSError as e:
        raise DescriptionError(f"cannot read {path}: {e.strerror or e}")
    try:
        return data.decode("utf-8")
    except UnicodeDecodeError as e:
        line = data.count(b"\n", 0, e.start) + 1
        raise DescriptionError(f"{path}:{line}: not UTF-8 text")


class Namespace:
    def __init__(self, alias, uri, cpp, where, setting=None):
        self.alias, self.uri, self.cpp, self.where, self.setting = alias, uri, cpp, where, setting


class Type:
    category = None

    def __init__(self, ns, name, where):
        self.ns, self.name, self.where = ns, name, where
        self.xml_name = name

    @property
    def key(self):
        return f"{self.ns}:{self.name}"


class Enum(Type):
    category = "enum"

    def __init__(self, ns, name, where):
        super().__init__(ns, name, where)
        self.values = []
        self.open = False


class Array(Type):
    category = "array"

    def __init__(self, ns, name, where, item, item_name):
        super().__init__(ns, name, where)
        self.item, self.item_name = item, item_name


class Simple(Type):
    category = "simple"

    def __init__(self, ns, name, where, base):
        super().__init__(ns, name, where)
        self.base = base


class Contract(Type):
    category = "contract"

    def __init__(self, ns, name, where, schema_order, pending):
        super().__init__(ns, name, where)
        self.schema_order, self.pending = schema_order, pending
        self.members = []  # Member


class Member:
    def __init__(self, name, type_ref, flags, item, where):
        self.name, self.type_ref, self.flags, self.item, self.where = name, type_ref, flags, item, where


class Param:
    def __init__(self, name, type_ref, flags, ns_option, where, direction="in"):
        self.name, self.type_ref, self.flags, self.ns_option, self.where = name, type_ref, flags, ns_option, where
        self.direction = direction


class Operation:
    def __init__(self, name, flags, result, where, registered=True):
        self.name, self.flags, self.result, self.where = name, flags, result, where
        self.registered = registered  # False: declared only, no method or parameter information
        self.params = []
        self.result_item = None


class Interface:
    def __init__(self, ns, name, encoding, action, style, where):
        self.ns, self.name, self.encoding, self.action, self.style, self.where = ns, name, encoding, action, style, where
        self.operations = []

    @property
    def key(self):
        return f"{self.ns}:{self.name}"


class Unit:
    def __init__(self, name, where):
        self.name, self.where = name, where
        self.entries = []  # (what, ref, where)


class Model:
    def __init__(self):
        self.namespaces = {}
        self.suffixes = {}
        self.types = {}
        self.interfaces = {}
        self.units = {}
        self.own_units = {}  # name: where
        self.unit_order = None

    # ----------------------------------------------------------------- parsing
    def parse_file(self, path):
        lines = io.StringIO(read_description(path), newline=None).readlines()
        block = None  # the open enum, contract, interface or unit
        operation = None
        for number, raw in enumerate(lines, 1):
            where = f"{path}:{number}"
            try:
                tokens = shlex.split(raw, comments=True)
            except ValueError as e:
                raise DescriptionError(f"{where}: {e}")
            if not tokens:
                continue
            head = tokens[0]
            if head == "end":
                if block is None:
                    raise DescriptionError(f"{where}: 'end' without an open block")
                block, operation = None, None
                continue
            if isinstance(block, Enum):
                block.values.extend(tokens)
                continue
            if isinstance(block, Contract):
                self._member(block, tokens, where)
                continue
            if isinstance(block, Interface):
                if head == "operation":
                    operation = self._operation(block, tokens, where)
                elif head == "declare":
                    operation = self._declare(block, tokens, where)
                elif head == "param":
                    if operation is None:
                        raise DescriptionError(f"{where}: parameter outside an operation")
                    self._param(operation, tokens, where)
                else:
                    raise DescriptionError(f"{where}: expected 'operation', 'declare', 'param' or 'end'")
                continue
            if isinstance(block, Unit):
                if head not in ("interface", "type", "element") or len(tokens) != 2:
                    raise DescriptionError(f"{where}: expected 'interface', 'type' or 'element' and one name")
                block.entries.append((head, tokens[1], where))
                continue
            handler = getattr(self, "_top_" + head, None)
            if handler is None:
                raise DescriptionError(f"{where}: unknown statement '{head}'")
            block = handler(tokens, where)

    def _qualified(self, text, where):
        if ":" not in text:
            raise DescriptionError(f"{where}: '{text}' is not a qualified name alias:Name")
        ns, name = text.rsplit(":", 1)
        return ns, name

    def _add_type(self, t):
        if t.key in self.types:
            raise DescriptionError(f"{t.where}: {t.key} is declared twice (first at {self.types[t.key].where})")
        self.types[t.key] = t
        return t

    def _top_namespace(self, tokens, where):
        if len(tokens) == 3 and tokens[2] == "datacontract":
            ns = Namespace(tokens[1], DATACONTRACT_BASE + tokens[1], tokens[1].split("."), where)
        elif len(tokens) == 6 and tokens[2] == "uri" and tokens[4] == "cpp":
            ns = Namespace(tokens[1], tokens[3], tokens[5].split("."), where)
        elif len(tokens) == 8 and tokens[2] == "setting" and tokens[4] == "default" and tokens[6] == "cpp":
            ns = Namespace(tokens[1], tokens[5], tokens[7].split("."), where, setting=tokens[3])
        else:
            raise DescriptionError(f"{where}: expected 'namespace <alias> datacontract', "
                                   "'namespace <alias> uri \"...\" cpp <Name>' or "
                                   "'namespace <alias> setting <Key> default \"...\" cpp <Name>'")
        if ns.alias in self.namespaces:
            raise DescriptionError(f"{where}: namespace {ns.alias} declared twice")
        self.namespaces[ns.alias] = ns
        return None

    def _top_suffix(self, tokens, where):
        if len(tokens) != 3:
            raise DescriptionError(f"{where}: expected 'suffix <alias> <text>'")
        self.suffixes[tokens[1]] = (tokens[2], where)
        return None

    @staticmethod
    def _take_xml(tokens, where):
        """Removes an "xml <XmlName>" option from tokens and returns the name, or None."""
        if "xml" not in tokens:
            return None
        i = tokens.index("xml")
        if i + 1 >= len(tokens):
            raise DescriptionError(f"{where}: 'xml' needs a name")
        name = tokens[i + 1]
        del tokens[i:i + 2]
        return name

    def _top_enum(self, tokens, where):
        xml = self._take_xml(tokens, where)
        is_open = tokens[2:] == ["open"]
        if len(tokens) != 2 and not is_open:
            raise DescriptionError(f"{where}: expected 'enum <alias>:<Name> [open] [xml <XmlName>]'")
        t = self._add_type(Enum(*self._qualified(tokens[1], where), where))
        t.xml_name = xml or t.name
        t.open = is_open
        return t

    def _top_array(self, tokens, where):
        xml = self._take_xml(tokens, where)
        if len(tokens) != 6 or tokens[2] != "of" or tokens[4] != "item":
            raise DescriptionError(f"{where}: expected 'array <alias>:<Name> of <type> item <ItemName> [xml <XmlName>]'")
        t = self._add_type(Array(*self._qualified(tokens[1], where), where, tokens[3], tokens[5]))
        t.xml_name = xml or t.name
        return None

    def _top_simple(self, tokens, where):
        if len(tokens) != 3 or tokens[2] not in SIMPLE:
            raise DescriptionError(f"{where}: expected 'simple <alias>:<Name> <built-in type>'")
        self._add_type(Simple(*self._qualified(tokens[1], where), where, tokens[2]))
        return None

    def _top_contract(self, tokens, where):
        xml = self._take_xml(tokens, where)
        options = set(tokens[2:])
        if len(tokens) < 2 or not options <= {"schemaorder", "pending"}:
            raise DescriptionError(f"{where}: expected 'contract <alias>:<Name> [schemaorder] [pending] "
                                   "[xml <XmlName>]'")
        t = self._add_type(Contract(*self._qualified(tokens[1], where), where,
                                    "schemaorder" in options, "pending" in options))
        t.xml_name = xml or t.name
        return t

    def _top_interface(self, tokens, where):
        if len(tokens) != 8 or tokens[2] != "encoding" or tokens[4] != "action" or tokens[6] != "style" \
                or tokens[7] not in ("document", "rpc", "http"):
            raise DescriptionError(f"{where}: expected 'interface <alias>:<Name> encoding <e> action \"<p>\" "
                                   "style document|rpc|http'")
        ns, name = self._qualified(tokens[1], where)
        encoding = "" if tokens[3] == "-" else tokens[3]
        itf = Interface(ns, name, encoding, tokens[5], tokens[7], where)
        if itf.key in self.interfaces:
            raise DescriptionError(f"{where}: interface {itf.key} declared twice")
        self.interfaces[itf.key] = itf
        return itf

    def _top_unit(self, tokens, where):
        if len(tokens) != 2:
            raise DescriptionError(f"{where}: expected 'unit <Name>'")
        if tokens[1] in self.units:
            raise DescriptionError(f"{where}: unit {tokens[1]} declared twice")
        unit = Unit(tokens[1], where)
        self.units[unit.name] = unit
        return unit

    def _top_ownunit(self, tokens, where):
        if len(tokens) != 2 or not tokens[1].isidentifier() or not tokens[1].isascii():
            raise DescriptionError(f"{where}: expected 'ownunit <Name>' (a C++ identifier)")
        if tokens[1] in self.own_units:
            raise DescriptionError(f"{where}: own unit {tokens[1]} declared twice")
        self.own_units[tokens[1]] = where
        return None

    def _top_unitorder(self, tokens, where):
        if self.unit_order is not None:
            raise DescriptionError(f"{where}: unit order given twice")
        self.unit_order = (tokens[1:], where)
        return None

    def _flags(self, text, where):
        try:
            value = int(text, 16)
        except ValueError:
            raise DescriptionError(f"{where}: '{text}' is no hexadecimal flag value")
        if not text.startswith("0x"):
            raise DescriptionError(f"{where}: flags are written 0x..., not '{text}'")
        return value

    def _member(self, contract, tokens, where):
        if len(tokens) not in (3, 5) or (len(tokens) == 5 and tokens[3] != "item"):
            raise DescriptionError(f"{where}: expected '<Member> <type> <flags> [item <ItemName>]'")
        item = tokens[4] if len(tokens) == 5 else None
        contract.members.append(Member(tokens[0], tokens[1], self._flags(tokens[2], where), item, where))

    def _operation(self, itf, tokens, where):
        if len(tokens) < 7 or tokens[3] != "result":
            raise DescriptionError(f"{where}: expected 'operation <Name> <flags> result <Element> <type> <flags> "
                                   "[ns] [item <ItemName>]'")
        rest = tokens[7:]
        result = Param(tokens[4], tokens[5], self._flags(tokens[6], where), False, where)
        op = Operation(tokens[1], self._flags(tokens[2], where), result, where)
        if rest[:1] == ["ns"]:
            result.ns_option = True
            rest = rest[1:]
        if rest[:1] == ["item"] and len(rest) == 2:
            op.result_item = rest[1]
            rest = []
        if rest:
            raise DescriptionError(f"{where}: unexpected '{' '.join(rest)}'")
        itf.operations.append(op)
        return op

    def _declare(self, itf, tokens, where):
        if len(tokens) != 4 or tokens[2] != "returns":
            raise DescriptionError(f"{where}: expected 'declare <Name> returns <type>|none'")
        result = None if tokens[3] == "none" else Param("", tokens[3], None, False, where)
        op = Operation(tokens[1], 0, result, where, registered=False)
        itf.operations.append(op)
        return op

    def _param(self, op, tokens, where):
        direction = "in"
        if len(tokens) > 3 and tokens[3] in ("in", "out", "inout"):
            direction = tokens[3]
            tokens = tokens[:3] + tokens[4:]
        if len(tokens) not in (3, 4, 5) or (len(tokens) == 5 and tokens[4] != "ns"):
            raise DescriptionError(f"{where}: expected 'param <name> <type> [in|out|inout] [<flags> [ns]]'")
        if not op.registered and len(tokens) > 3:
            raise DescriptionError(f"{where}: parameter of the declared-only operation {op.name} takes no flags")
        flags = self._flags(tokens[3], where) if len(tokens) >= 4 else None
        op.params.append(Param(tokens[1], tokens[2], flags, len(tokens) == 5, where, direction))

    # --------------------------------------------------------------- resolving
    def resolve(self, ref, where):
        """Returns ('simple', name) or the Type."""
        if ref in SIMPLE:
            return ref
        if ":" not in ref:
            raise DescriptionError(f"{where}: unknown type '{ref}'")
        ns, _ = ref.rsplit(":", 1)
        if ns not in self.namespaces:
            raise DescriptionError(f"{where}: namespace '{ns}' of '{ref}' is not declared")
        t = self.types.get(ref)
        if t is None:
            raise DescriptionError(f"{where}: type '{ref}' is not declared")
        return t

    def simple_base(self, ref, where):
        """The built-in type behind a built-in or named simple type, else None."""
        t = self.resolve(ref, where)
        if isinstance(t, str):
            return t
        if isinstance(t, Simple):
            return t.base
        return None

    # ------------------------------------------------------------------ checks
    def check(self):
        errors = []

        def guard(fn, *args):
            try:
                fn(*args)
            except DescriptionError as e:
                errors.append(str(e))

        for t in self.types.values():
            guard(self._check_type, t)
        for itf in self.interfaces.values():
            guard(self._check_interface, itf)
        guard(self._check_cpp_names)
        guard(self._check_envelope_names)
        for unit in self.units.values():
            guard(self._check_unit, unit)
        for name, where in self.own_units.items():
            if name in self.units:
                errors.append(f"{where}: {name} is a binding unit and an own unit")
        if self.unit_order is not None:
            order, where = self.unit_order
            for name in self.units:
                if name not in order:
                    errors.append(f"{self.units[name].where}: unit {name} is missing from the unit order")
            for name, own_where in self.own_units.items():
                if name not in order:
                    errors.append(f"{own_where}: unit {name} is missing from the unit order")
            for name in order:
                if name not in self.units and name not in self.own_units:
                    errors.append(f"{where}: the unit order names {name}, which is no unit")
            if len(set(order)) != len(order):
                errors.append(f"{where}: a unit is named twice in the unit order")
        elif self.units or self.own_units:
            errors.append("no unit order given")
        if errors:
            raise DescriptionError("\n".join(errors))

    def _check_type(self, t):
        if t.ns not in self.namespaces:
            raise DescriptionError(f"{t.where}: namespace '{t.ns}' is not declared")
        if isinstance(t, Enum):
            if not t.values and not t.open:
                raise DescriptionError(f"{t.where}: enumeration {t.key} has no values")
            if len(set(t.values)) != len(t.values):
                raise DescriptionError(f"{t.where}: enumeration {t.key} lists a value twice")
            idents = [enum_identifier(v) for v in t.values]
            if len(set(idents)) != len(idents):
                raise DescriptionError(f"{t.where}: values of {t.key} clash as C++ identifiers")
        elif isinstance(t, Array):
            item = self.resolve(t.item, t.where)
            if isinstance(item, Array):
                raise DescriptionError(f"{t.where}: arrays of arrays are not supported")
        elif isinstance(t, Contract):
            if t.pending and t.members:
                raise DescriptionError(f"{t.where}: pending contract {t.key} lists members")
            names = [m.name for m in t.members]
            if len(set(names)) != len(names):
                raise DescriptionError(f"{t.where}: {t.key} names a member twice")
            if not t.schema_order and names != sorted(names):
                expected = ", ".join(sorted(names))
                raise DescriptionError(f"{t.where}: members of {t.key} are not in code-point order "
                                       f"(expected {expected})")
            for m in t.members:
                target = self.resolve(m.type_ref, m.where)
                if not is_identifier(m.name):
                    raise DescriptionError(f"{m.where}: member name '{m.name}' is no identifier")
                if m.item is not None and not isinstance(target, Array):
                    raise DescriptionError(f"{m.where}: item name given for {m.name}, which is no array")
                if m.flags & F_UNBOUNDED and not isinstance(target, Array):
                    raise DescriptionError(f"{m.where}: flag 0x2 on {m.name}, which is no array")
                if m.flags & ~0x1FF:
                    raise DescriptionError(f"{m.where}: unknown flag bits on {m.name}")

    def _check_interface(self, itf):
        if itf.ns not in self.namespaces:
            raise DescriptionError(f"{itf.where}: namespace '{itf.ns}' is not declared")
        names = [op.name for op in itf.operations]
        if len(set(names)) != len(names):
            raise DescriptionError(f"{itf.where}: {itf.key} declares an operation twice")
        for op in itf.operations:
            result = self.resolve(op.result.type_ref, op.where) if op.result else None
            if op.result_item is not None and not isinstance(result, Array):
                raise DescriptionError(f"{op.where}: item name given for the result of {op.name}, which is no array")
            if itf.style == "http" and op.registered:
                raise DescriptionError(f"{op.where}: {op.name} of the plain-HTTP port {itf.key} cannot be registered")
            if op.registered and op.result is None:
                raise DescriptionError(f"{op.where}: registered operation {op.name} needs a result element")
            pnames = [p.name for p in op.params]
            if len(set(pnames)) != len(pnames):
                raise DescriptionError(f"{op.where}: {op.name} names a parameter twice")
            for p in op.params:
                self.resolve(p.type_ref, p.where)

    def _check_cpp_names(self):
        by_cpp = {}
        for t in list(self.types.values()):
            cpp = tuple(self.namespaces[t.ns].cpp + [t.name])
            if cpp in by_cpp:
                raise DescriptionError(f"{t.where}: {t.key} and {by_cpp[cpp].key} map to one C++ name")
            by_cpp[cpp] = t
            if not is_identifier(t.name):
                raise DescriptionError(f"{t.where}: '{t.name}' is no C++ identifier")
        for ns in self.namespaces.values():
            for i in range(1, len(ns.cpp) + 1):
                clash = by_cpp.get(tuple(ns.cpp[:i]))
                if clash is not None:
                    raise DescriptionError(f"{ns.where}: C++ namespace {'::'.join(ns.cpp[:i])} clashes with "
                                           f"type {clash.key}")

    def _payload_name(self, t, where):
        """XML name plus namespace suffix of an envelope's payload or a page's item type."""
        if isinstance(t, str):
            return t  # XML Schema simple types take no suffix
        if t.ns not in self.suffixes:
            raise DescriptionError(f"{where}: no envelope suffix declared for namespace {t.ns}")
        return t.xml_name + self.suffixes[t.ns][0]

    def _check_envelope_names(self):
        if not self.suffixes:
            return
        for t in self.types.values():
            if not isinstance(t, Contract) or t.pending:
                continue
            if t.xml_name.startswith("RetornoOf"):
                member = next((m for m in t.members if m.name == "Objeto"), None)
                prefix = "RetornoOf"
                payload = self.resolve(member.type_ref, member.where) if member else None
            elif t.xml_name.startswith("PaginacaoOf"):
                member = next((m for m in t.members if m.name == "Itens"), None)
                prefix = "PaginacaoOf"
                array = self.resolve(member.type_ref, member.where) if member else None
                payload = self.resolve(array.item, array.where) if isinstance(array, Array) else None
            else:
                continue
            if payload is None:
                raise DescriptionError(f"{t.where}: {t.key} lacks the member that carries its payload")
            expected = prefix + self._payload_name(payload, t.where)
            if t.xml_name != expected:
                raise DescriptionError(f"{t.where}: {t.key} breaks the envelope naming rule (expected {expected})")

    def reachable(self, itf):
        seen = {}
        stack = []
        for op in itf.operations:
            if op.result:
                stack.append((op.result.type_ref, op.where))
            stack.extend((p.type_ref, p.where) for p in op.params)
        while stack:
            ref, where = stack.pop()
            t = self.resolve(ref, where)
            if isinstance(t, str) or t.key in seen:
                continue
            seen[t.key] = t
            if isinstance(t, Array):
                stack.append((t.item, t.where))
            elif isinstance(t, Contract):
                stack.extend((m.type_ref, m.where) for m in t.members)
        return seen

    def _check_unit(self, unit):
        registered = set()
        elements = set()
        for what, ref, where in unit.entries:
            if what == "interface":
                if ref not in self.interfaces:
                    raise DescriptionError(f"{where}: interface {ref} is not declared")
                continue
            t = self.resolve(ref, where)
            if isinstance(t, str):
                raise DescriptionError(f"{where}: {ref} is a built-in type and is not registered")
            if what == "type":
                if t.key in registered:
                    raise DescriptionError(f"{where}: {ref} is registered twice by unit {unit.name}")
                registered.add(t.key)
            else:
                if not isinstance(t, Contract):
                    raise DescriptionError(f"{where}: only data contracts have element classes ({ref})")
                if t.key not in registered:
                    raise DescriptionError(f"{where}: element class of {ref} registered before its type class")
                if t.key in elements:
                    raise DescriptionError(f"{where}: element class of {ref} registered twice")
                elements.add(t.key)
        for what, ref, where in unit.entries:
            if what != "interface":
                continue
            for key in self.reachable(self.interfaces[ref]):
                if key not in registered:
                    raise DescriptionError(f"{where}: {key}, reachable from {ref}, is not registered by "
                                           f"unit {unit.name}")


def is_identifier(name):
    return name.isidentifier() and name.isascii()


def enum_identifier(value):
    """An ASCII C++ identifier for a wire name: accents dropped ("Poupança" -> Poupanca)."""
    ascii_text = unicodedata.normalize("NFKD", value).encode("ascii", "ignore").decode("ascii")
    ident = "".join(c if c.isalnum() or c == "_" else "_" for c in ascii_text)
    if not ident or ident[0].isdigit():
        ident = "_" + ident
    if ident in CPP_KEYWORDS:
        ident += "_"
    return ident


def safe_name(name):
    return name + "_" if name in CPP_KEYWORDS else name


def c_string(text):
    """A C string literal with non-ASCII bytes as octal escapes (no greedy hex escapes)."""
    out = []
    for byte in text.encode("utf-8"):
        ch = chr(byte)
        if ch in "\\\"":
            out.append("\\" + ch)
        elif 32 <= byte < 127:
            out.append(ch)
        else:
            out.append("\\%03o" % byte)
    return '"' + "".join(out) + '"'


def qstring(text):
    return f"QString::fromUtf8({c_string(text)})"


# ====================================================================== writer
class Generator:
    def __init__(self, model, root, prefix):
        self.m = model
        self.root = root.split("::")
        self.prefix = prefix
        self.files = {}

    # -- naming helpers
    def cpp_ns(self, alias):
        return "::".join(self.root + self.m.namespaces[alias].cpp)

    def qual(self, t):
        return f"::{self.cpp_ns(t.ns)}::{t.name}"

    def header_name(self, alias):
        return f"{self.prefix}/{alias}.h"

    def info_getter(self, ref, where):
        t = self.m.resolve(ref, where)
        if isinstance(t, str):
            return f"{{::zorva::soap::Kind::{SIMPLE[t][0]}, nullptr}}"
        if isinstance(t, Simple):
            call = f"::{self.cpp_ns(t.ns)}::meta::{t.name}()"
            return (f"{{::zorva::soap::Kind::{SIMPLE[t.base][0]}, "
                    f"[]() -> const ::zorva::soap::TypeInfo & {{ return {call}; }}}}")
        if isinstance(t, Contract):
            call = f"{self.qual(t)}::typeInfo()"
            kind = "Contract"
        else:
            call = f"::{self.cpp_ns(t.ns)}::meta::{t.name}()"
            kind = "Enum" if isinstance(t, Enum) else "Array"
        return (f"{{::zorva::soap::Kind::{kind}, []() -> const ::zorva::soap::TypeInfo & {{ return {call}; }}}}")

    def nullable(self, ref, flags, where):
        t = self.m.resolve(ref, where)
        if isinstance(t, Simple):
            t = t.base
        if isinstance(t, Enum):
            return bool(flags & F_NILLABLE)
        return isinstance(t, str) and SIMPLE[t][2] and bool(flags & F_NILLABLE)

    def storage(self, ref, nullable, where):
        t = self.m.resolve(ref, where)
        if isinstance(t, Simple):
            t = t.base
        if isinstance(t, str):
            kind, cpp, _ = SIMPLE[t]
            if kind in ("Decimal", "DateTime") or nullable:
                return f"std::optional<{cpp}>"
            return cpp
        if isinstance(t, Enum):
            return "std::optional<::zorva::soap::EnumValue>" if nullable else "::zorva::soap::EnumValue"
        if isinstance(t, Contract):
            return f"::zorva::soap::Owned<{self.qual(t)}>"
        item = self.m.resolve(t.item, t.where)
        if isinstance(item, Contract):
            return f"::zorva::soap::Array<{self.qual(item)}>"
        return f"std::vector<{self.storage(t.item, False, t.where)}>"

    def param_type(self, ref, where):
        t = self.m.resolve(ref, where)
        if isinstance(t, Simple):
            t = t.base
        if isinstance(t, Contract):
            return f"const {self.qual(t)} *"
        plain = self.storage(ref, False, where)
        if isinstance(t, str) and SIMPLE[t][0] in ("Int", "Long", "Short", "UnsignedByte", "Boolean", "Double"):
            return plain + " "
        if isinstance(t, Enum):
            return plain + " "
        return f"const {plain} &"

    # -- output
    def emit(self, path, text):
        self.files[path] = text

    def run(self):
        by_ns = {}
        for t in self.m.types.values():
            by_ns.setdefault(t.ns, []).append(t)
        self.write_forward(by_ns)
        for alias in sorted(by_ns):
            self.write_namespace(alias, by_ns[alias])
        self.emit(f"include/{self.prefix}/Contracts.h",
                  "#pragma once\n\n// Every generated namespace header.\n"
                  + "".join(f'#include "{self.header_name(a)}"\n' for a in sorted(by_ns)))
        for itf in self.m.interfaces.values():
            self.write_interface(itf)
        self.write_units()
        return self.files

    def write_forward(self, by_ns):
        out = ["#pragma once", "", "// Generated from the SOAP description files; do not edit.", ""]
        for alias in sorted(by_ns):
            out.append(f"namespace {self.cpp_ns(alias)} {{")
            for t in sorted(by_ns[alias], key=lambda t: t.name):
                if isinstance(t, Contract):
                    out.append(f"class {t.name};")
                elif isinstance(t, Enum):
                    out.append(f"enum class {t.name} : int;")
            out.append("}")
        self.emit(f"include/{self.prefix}/Forward.h", "\n".join(out) + "\n")

    def referenced_namespaces(self, alias, types):
        """The namespace itself and those of the types its contracts and arrays refer to."""
        found = {alias}
        for t in types:
            refs = [m.type_ref for m in t.members] if isinstance(t, Contract) else \
                [t.item] if isinstance(t, Array) else []
            for ref in refs:
                target = self.m.resolve(ref, t.where)
                if not isinstance(target, str):
                    found.add(target.ns)
        return sorted(found)

    def write_namespace(self, alias, types):
        ns = self.m.namespaces[alias]
        h = ["#pragma once", "", "// Generated from the SOAP description files; do not edit.", "",
             f'#include "{self.prefix}/Forward.h"', "", "#include <soap/Fields.h>", "",
             "#include <QByteArray>", "#include <QString>", "", "#include <memory>", "#include <optional>",
             "#include <vector>", "", f"namespace {self.cpp_ns(alias)} {{", ""]
        # A source includes only the headers of the namespaces its types refer
        # to: with a thousand contracts, parsing every header in every source
        # would dominate the build.
        c = ["// Generated from the SOAP description files; do not edit.", ""]
        c += [f'#include "{self.header_name(a)}"' for a in self.referenced_namespaces(alias, types)]
        c += ["", f"namespace {self.cpp_ns(alias)} {{", ""]
        metas = []
        for t in sorted(types, key=lambda t: (t.category != "enum", t.name)):
            if isinstance(t, Enum):
                idents = ", ".join(enum_identifier(v) for v in t.values)
                h.append(f"// {t.name}: wire names {', '.join(t.values)}")
                h.append(f"enum class {t.name} : int {{ {idents} }};")
                h.append("")
                metas.append(f"const ::zorva::soap::EnumInfo &{t.name}();")
                names = ", ".join(c_string(v) for v in t.values)
                table = ([f"    static const char *const names[] = {{{names}}};"], "names") if t.values else ([], "{}")
                c += ["namespace meta {", f"const ::zorva::soap::EnumInfo &{t.name}()", "{", *table[0],
                      "    static const ::zorva::soap::EnumInfo info{{::zorva::soap::TypeCategory::Enum, "
                      f"{c_string(t.xml_name)}, {c_string(ns.uri)}, {c_string(t.ns + '.' + t.name)}}}, {table[1]}}};",
                      "    return info;", "}", "} // namespace meta", ""]
            elif isinstance(t, Simple):
                metas.append(f"const ::zorva::soap::TypeInfo &{t.name}();")
                c += ["namespace meta {", f"const ::zorva::soap::TypeInfo &{t.name}()", "{",
                      "    static const ::zorva::soap::TypeInfo info{::zorva::soap::TypeCategory::Simple, "
                      f"{c_string(t.xml_name)}, {c_string(ns.uri)}, {c_string(t.ns + '.' + t.name)}}};",
                      "    return info;", "}", "} // namespace meta", ""]
            elif isinstance(t, Array):
                metas.append(f"const ::zorva::soap::ArrayInfo &{t.name}();")
                c += ["namespace meta {", f"const ::zorva::soap::ArrayInfo &{t.name}()", "{",
                      "    static const ::zorva::soap::ArrayInfo info{{::zorva::soap::TypeCategory::Array, "
                      f"{c_string(t.xml_name)}, {c_string(ns.uri)}, {c_string(t.ns + '.' + t.name)}}}, "
                      f"{self.info_getter(t.item, t.where)}, false, {c_string(t.item_name)}}};",
                      "    return info;", "}", "} // namespace meta", ""]
        h.append("// Descriptors of the enumerations and array types of this namespace.")
        h.append("namespace meta {")
        h.extend(metas)
        h.append("} // namespace meta")
        h.append("")
        for t in sorted(types, key=lambda t: t.name):
            if isinstance(t, Contract):
                self.write_contract(t, ns, h, c)
        h.append(f"}} // namespace {self.cpp_ns(alias)}")
        c.append(f"}} // namespace {self.cpp_ns(alias)}")
        self.emit(f"include/{self.header_name(alias)}", "\n".join(h) + "\n")
        self.emit(f"src/{alias}.cpp", "\n".join(c) + "\n")

    def write_contract(self, t, ns, h, c):
        owning = []  # (member, 'array'|'object')
        decl = [f"class {t.name} final : public ::zorva::soap::Remotable", "{", "public:",
                f"    {t.name}() = default;"]
        body = []
        fields = []
        for m in t.members:
            target = self.m.resolve(m.type_ref, m.where)
            nullable = self.nullable(m.type_ref, m.flags, m.where)
            st = self.storage(m.type_ref, nullable, m.where)
            optional = bool(m.flags & F_OPTIONAL)
            wrapper = "Optional" if optional else "Required"
            fields.append(f"    ::zorva::soap::{wrapper}<{st}> m_{m.name};")
            flag_text = f"0x{m.flags:X}"
            decl.append("")
            decl.append(f"    // {m.name}: {m.type_ref}, flags {flag_text}")
            if isinstance(target, Contract):
                q = self.qual(target)
                decl.append(f"    {q} *get{m.name}() const;")
                decl.append(f"    void set{m.name}(std::unique_ptr<{q}> value);")
                decl.append(f"    std::unique_ptr<{q}> take{m.name}();")
                body += [f"{q} *{t.name}::get{m.name}() const", "{", f"    return m_{m.name}.value().get();", "}", "",
                         f"void {t.name}::set{m.name}(std::unique_ptr<{q}> value)", "{",
                         f"    m_{m.name}.set(::zorva::soap::Owned<{q}>(std::move(value)));", "}", "",
                         f"std::unique_ptr<{q}> {t.name}::take{m.name}()", "{",
                         f"    return m_{m.name}.raw().release();", "}", ""]
                owning.append((m, "object"))
            else:
                by_value = not nullable and isinstance(target, str) and SIMPLE[target][1] in (
                    "qint32", "qint64", "qint16", "quint8", "bool", "double")
                returned = st if by_value else f"const {st} &"
                decl.append(f"    {returned}{'' if returned.endswith('&') else ' '}get{m.name}() const "
                            f"{{ return m_{m.name}.value(); }}")
                decl.append(f"    void set{m.name}({st} value) {{ m_{m.name}.set(std::move(value)); }}")
                decl.append(f"    {st} &mutable{m.name}() {{ return m_{m.name}.mutableValue(); }}")
                if isinstance(target, Array) and isinstance(self.m.resolve(target.item, target.where), Contract):
                    owning.append((m, "array"))
            if optional:
                decl.append(f"    bool is{m.name}Specified() const {{ return m_{m.name}.specified(); }}")
        decl += ["", "    static const ::zorva::soap::ClassInfo &typeInfo();",
                 "    static const ::zorva::soap::ClassInfo &elementInfo();",
                 "    const ::zorva::soap::ClassInfo &classInfo() const override { return typeInfo(); }"]
        if owning:
            decl.append(f"    ~{t.name}() override;")
        decl += ["", "private:"] + fields + ["};", ""]
        h.extend(decl)
        if owning:
            # Arrays of contracts first, item by item, then the objects, each in member order.
            c.append(f"{t.name}::~{t.name}()")
            c.append("{")
            for m, what in owning:
                if what == "array":
                    c.append(f"    m_{m.name}.raw().clear();")
            for m, what in owning:
                if what == "object":
                    c.append(f"    m_{m.name}.raw().resetBase(nullptr);")
            c.append("}")
            c.append("")
        c.extend(body)
        members = []
        for m in t.members:
            nullable = "true" if self.nullable(m.type_ref, m.flags, m.where) else "false"
            members.append(f"        {{{c_string(m.name)}, 0x{m.flags:X}, {self.info_getter(m.type_ref, m.where)}, "
                           f"{nullable}, [](::zorva::soap::Remotable &o) {{ return static_cast<{t.name} &>(o).m_{m.name}.ref(); }}}},")
        c.append(f"const ::zorva::soap::ClassInfo &{t.name}::typeInfo()")
        c.append("{")
        if members:
            c.append("    static const ::zorva::soap::MemberInfo members[] = {")
            c.extend(members)
            c.append("    };")
            span = "members"
        else:
            span = "std::span<const ::zorva::soap::MemberInfo>{}"
        c.append("    static const ::zorva::soap::ClassInfo info{{::zorva::soap::TypeCategory::Class, "
                 f"{c_string(t.xml_name)}, {c_string(ns.uri)}, {c_string(t.ns + '.' + t.name)}}}, {span}, "
                 f"[]() -> std::unique_ptr<::zorva::soap::Remotable> {{ return std::make_unique<{t.name}>(); }}, nullptr}};")
        c.append("    return info;")
        c.append("}")
        c.append("")
        c.append(f"const ::zorva::soap::ClassInfo &{t.name}::elementInfo()")
        c.append("{")
        c.append("    static const ::zorva::soap::ClassInfo info{{::zorva::soap::TypeCategory::Class, "
                 f"{c_string(t.xml_name)}, {c_string(ns.uri)}, {c_string(t.ns + '.' + t.name + ' (element)')}}}, "
                 "typeInfo().members, typeInfo().create, &typeInfo()};")
        c.append("    return info;")
        c.append("}")
        c.append("")

    def result_type(self, op):
        if op.result is None:
            return "void"
        t = self.m.resolve(op.result.type_ref, op.where)
        if isinstance(t, Contract):
            return f"std::unique_ptr<{self.qual(t)}>"
        return self.storage(op.result.type_ref, False, op.where)

    def write_interface(self, itf):
        cls = itf.name
        h = ["#pragma once", "", "// Generated from the SOAP description files; do not edit.", "",
             f'#include "{self.prefix}/Forward.h"', "", "#include <soap/Fields.h>", "#include <soap/Invoker.h>", "",
             "#include <memory>", "#include <optional>", "#include <vector>", "",
             f"namespace {self.cpp_ns(itf.ns)} {{", "",
             f"// Typed calls of the service interface {itf.name}; each returns a new result owned by the caller."]
        if itf.style == "http":
            h.append("// A plain-HTTP port: declared and registered, never called through SOAP (the call raises).")
        h += [f"class {cls}", "{", "public:",
              f"    explicit {cls}(const ::zorva::soap::Invoker &invoker) : m_invoker(invoker) {{}}",
              "    static const ::zorva::soap::InterfaceInfo &interfaceInfo();", ""]
        c = ["// Generated from the SOAP description files; do not edit.", "",
             f'#include "{self.prefix}/{itf.name}.h"', f'#include "{self.prefix}/Contracts.h"', "",
             f"namespace {self.cpp_ns(itf.ns)} {{", ""]
        info = ["const ::zorva::soap::InterfaceInfo &" + cls + "::interfaceInfo()", "{"]
        ops = []
        directions = {"in": "In", "out": "Out", "inout": "InOut"}
        for index, op in enumerate(itf.operations):
            rtype = self.result_type(op)
            args = []
            for p in op.params:
                if p.direction == "in":
                    args.append(f"{self.param_type(p.type_ref, p.where)}{safe_name(p.name)}")
                else:
                    args.append(f"{self.storage(p.type_ref, False, p.where)} &{safe_name(p.name)}")
            args = ", ".join(args)
            h.append(f"    {rtype} {op.name}({args}) const;")
            plist = f"params_{op.name}"
            if op.params:
                info.append(f"    static const ::zorva::soap::ParamInfo {plist}[] = {{")
                for p in op.params:
                    info.append(f"        {{{c_string(p.name)}, {self.info_getter(p.type_ref, p.where)}, false, "
                                f"::zorva::soap::ParamDirection::{directions[p.direction]}}},")
                info.append("    };")
                span = plist
            else:
                span = "std::span<const ::zorva::soap::ParamInfo>{}"
            if op.result is None:
                result_info = "{nullptr, {}, false}"
            else:
                result_info = f"{{{c_string(op.result.name)}, {self.info_getter(op.result.type_ref, op.where)}, false}}"
            ops.append(f"        {{{c_string(op.name)}, {span}, {result_info}}},")
            c.append(f"{rtype} {cls}::{op.name}({args}) const")
            c.append("{")
            c.append(f"    const ::zorva::soap::OperationInfo &op = interfaceInfo().operations[{index}];")
            arg_refs = []
            for i, p in enumerate(op.params):
                name = safe_name(p.name)
                if p.direction != "in":
                    arg_refs.append(f"{{&op.params[{i}], &{name}, &{name}}}")
                elif isinstance(self.m.resolve(p.type_ref, p.where), Contract):
                    c.append(f"    const ::zorva::soap::Remotable *value_{name} = {name};")
                    arg_refs.append(f"{{&op.params[{i}], &value_{name}}}")
                else:
                    arg_refs.append(f"{{&op.params[{i}], &{name}}}")
            if arg_refs:
                c.append(f"    const ::zorva::soap::Argument arguments[] = {{{', '.join(arg_refs)}}};")
                passed = "arguments"
            else:
                passed = "{}"
            result = self.m.resolve(op.result.type_ref, op.where) if op.result else None
            if isinstance(result, Contract):
                c.append(f"    return m_invoker.invokeContract<{self.qual(result)}>(interfaceInfo(), op, {passed});")
            elif result is None:
                c.append(f"    m_invoker.invoke(interfaceInfo(), op, {passed}, nullptr);")
            else:
                c.append(f"    {rtype} result{{}};")
                c.append(f"    m_invoker.invoke(interfaceInfo(), op, {passed}, &result);")
                c.append("    return result;")
            c.append("}")
            c.append("")
        info.append("    static const ::zorva::soap::OperationInfo operations[] = {")
        info.extend(ops)
        info.append("    };")
        port = ", false" if itf.style == "http" else ""
        info.append(f"    static const ::zorva::soap::InterfaceInfo info{{{c_string(itf.name)}, operations{port}}};")
        info.append("    return info;")
        info.append("}")
        h += ["", "private:", "    const ::zorva::soap::Invoker &m_invoker;", "};", "",
              f"}} // namespace {self.cpp_ns(itf.ns)}"]
        c = c[:6] + info + [""] + c[6:] + [f"}} // namespace {self.cpp_ns(itf.ns)}"]
        self.emit(f"include/{self.prefix}/{itf.name}.h", "\n".join(h) + "\n")
        self.emit(f"src/{itf.name}.cpp", "\n".join(c) + "\n")

    def uri_expr(self, alias):
        """The namespace URI as a C++ expression: a literal, or the unit's copy of its setting."""
        ns = self.m.namespaces[alias]
        if ns.setting:
            return f"uri_{alias_ident(alias)}"
        return qstring(ns.uri)

    def option_for(self, ref, where, item=None):
        """The option text of a parameter or result, as a C++ expression."""
        t = self.m.resolve(ref, where)
        if isinstance(t, str):
            return "QString()"
        ns = self.m.namespaces[t.ns]
        if not ns.setting:  # the option text as it is registered, literally
            if isinstance(t, Array):
                return qstring(f'[Namespace="{ns.uri}", ArrayItemName="{item or t.item_name}"]')
            return qstring(f'[Namespace="{ns.uri}"]')
        uri = self.uri_expr(t.ns)
        if isinstance(t, Array):
            return f"::zorva::soap::optiontext::nameSpaceAndItem({uri}, {qstring(item or t.item_name)})"
        return f"::zorva::soap::optiontext::nameSpace({uri})"

    def write_units(self):
        root = "::".join(self.root)
        h = ["#pragma once", "", "// Generated from the SOAP description files; do not edit.", "",
             "#include <soap/InvokableRegistry.h>", "#include <soap/TypeRegistry.h>", "", "#include <span>", "",
             f"namespace {root} {{", "",
             "// One binding unit: its start-up step registers its interfaces and types once",
             "// per load (a counter guards it); its shut-down step releases nothing.",
             "struct BindingUnit", "{", "    const char *name;", "    void (*startup)();", "    void (*shutdown)();",
             "    // The registrations themselves, into the given registries, unguarded.",
             "    void (*registerInto)(::zorva::soap::TypeRegistry &, ::zorva::soap::InvokableRegistry &);", "};", "",
             "// The binding units in the library's unit order.",
             "std::span<const BindingUnit> bindingUnits();", "",
             "// One unit of the library's start-up list: its start-up and shut-down steps.",
             "struct LibraryUnit", "{", "    const char *name;", "    void (*startup)();", "    void (*shutdown)();",
             "};", "",
             "// Every unit of the start-up list that these descriptions name, in the",
             "// library's unit order: the binding units and, among them, the own units",
             "// whose steps are written by hand. Start-ups run in this order, shut-downs",
             "// in the reverse order.",
             "std::span<const LibraryUnit> libraryUnits();", ""]
        c = ["// Generated from the SOAP description files; do not edit.", "",
             f'#include "{self.prefix}/Units.h"', "", f'#include "{self.prefix}/Contracts.h"']
        for itf in self.m.interfaces.values():
            c.append(f'#include "{self.prefix}/{itf.name}.h"')
        c += ["", "#include <soap/DeploymentSettings.h>", "#include <soap/OptionText.h>", "",
              f"namespace {root} {{", "", "namespace {"]
        order = self.m.unit_order[0] if self.m.unit_order else []
        units = [self.m.units[n] for n in order if n in self.m.units]
        for unit in units:
            c.append(f"int g_{unit.name}Counter = 0;")
        c += ["} // namespace", ""]
        for unit in units:
            h.append(f"void register{unit.name}(::zorva::soap::TypeRegistry &types, "
                     "::zorva::soap::InvokableRegistry &interfaces);")
            h.append(f"void {unit.name}_Startup();")
            h.append(f"void {unit.name}_Shutdown();")
            c += self.unit_body(unit)
        own = [n for n in order if n in self.m.own_units]
        if own:
            h += ["", "// The own units' steps, written by hand."]
        for name in own:
            h.append(f"void {name}_Startup();")
            h.append(f"void {name}_Shutdown();")
        h += ["", f"}} // namespace {root}"]
        c.append("namespace {")
        c.append("const LibraryUnit g_libraryUnits[] = {")
        listed = [n for n in order if n in self.m.units or n in self.m.own_units]
        for name in listed:
            c.append(f"    {{{c_string(name)}, &{name}_Startup, &{name}_Shutdown}},")
        if not listed:
            c.append("    {nullptr, nullptr, nullptr},")
        c.append("};")
        c.append("const BindingUnit g_units[] = {")
        for unit in units:
            c.append(f"    {{{c_string(unit.name)}, &{unit.name}_Startup, &{unit.name}_Shutdown, &register{unit.name}}},")
        if not units:
            c.append("    {nullptr, nullptr, nullptr, nullptr},")
        c.append("};")
        c.append("} // namespace")
        c.append("")
        c.append("std::span<const BindingUnit> bindingUnits()")
        c.append("{")
        c.append(f"    return std::span<const BindingUnit>(g_units, {len(units)});")
        c.append("}")
        c.append("")
        c.append("std::span<const LibraryUnit> libraryUnits()")
        c.append("{")
        c.append(f"    return std::span<const LibraryUnit>(g_libraryUnits, {len(listed)});")
        c.append("}")
        c.append("")
        c.append(f"}} // namespace {root}")
        self.emit(f"include/{self.prefix}/Units.h", "\n".join(h) + "\n")
        self.emit("src/Units.cpp", "\n".join(c) + "\n")

    def unit_body(self, unit):
        c = [f"void register{unit.name}(::zorva::soap::TypeRegistry &types, "
             "::zorva::soap::InvokableRegistry &interfaces)", "{"]
        used = [e for e in unit.entries if e[0] != "interface"]
        if not any(e[0] == "interface" for e in unit.entries):
            c.append("    (void)interfaces;")
        if not used:
            c.append("    (void)types;")
        # Namespaces that are deployment settings: read once, before anything is registered.
        settings = []
        for what, ref, where in unit.entries:
            alias = self.m.interfaces[ref].ns if what == "interface" else self.m.resolve(ref, where).ns
            ns = self.m.namespaces[alias]
            if ns.setting and alias not in settings:
                settings.append(alias)
                c.append(f"    const QString uri_{alias_ident(alias)} = ::zorva::soap::DeploymentSettings::instance()"
                         f".value({qstring(ns.setting)}, {qstring(ns.uri)});")
        # XML names taken by more than one type of the unit: their element classes get an internal name of their own.
        xml_count = {}
        for what, ref, where in used:
            if what == "type":
                t = self.m.resolve(ref, where)
                xml_count[t.xml_name] = xml_count.get(t.xml_name, 0) + 1
        # The types go in one table walked by a loop: a unit registers hundreds of them,
        # and a call apiece would make one function too large to compile quickly.
        uris = []
        rows = []

        def ns_index(alias):
            if alias not in uris:
                uris.append(alias)
            return uris.index(alias)

        def getter(expr):
            return f"[]() -> const ::zorva::soap::TypeInfo & {{ return {expr}; }}"

        def flush():
            if not rows:
                return
            c.append("    {")
            c.append("        static const ::zorva::soap::RegistrationStep steps[] = {")
            c.extend(f"            {row}," for row in rows)
            c.append("        };")
            c.append("        const QString uris[] = {" + ", ".join(self.uri_expr(a) for a in uris) + "};")
            c.append("        ::zorva::soap::registerSteps(types, steps, uris);")
            c.append("    }")
            rows.clear()
            uris.clear()

        for what, ref, where in unit.entries:
            if what == "interface":
                flush()
                c += self.interface_registration(self.m.interfaces[ref])
                continue
            t = self.m.resolve(ref, where)
            n = ns_index(t.ns)
            internal = c_string(t.ns + "." + t.name)
            xml = c_string(t.xml_name)
            if what == "element":
                if xml_count.get(t.xml_name, 0) > 1:
                    rows.append(f"{{::zorva::soap::RegistrationStep::Class, {getter(self.qual(t) + '::elementInfo()')}, {n}, "
                                f"{c_string(t.ns + '.' + t.name + 'Element')}, {xml}}}")
                else:
                    rows.append(f"{{::zorva::soap::RegistrationStep::Class, {getter(self.qual(t) + '::elementInfo()')}, {n}, "
                                f"{xml}, nullptr}}")
            elif isinstance(t, Contract):
                rows.append(f"{{::zorva::soap::RegistrationStep::Class, {getter(self.qual(t) + '::typeInfo()')}, {n}, "
                            f"{internal}, {xml}}}")
                for m in t.members:
                    target = self.m.resolve(m.type_ref, m.where)
                    if isinstance(target, Array) and m.item != "-":
                        item = m.item or target.item_name
                        rows.append(f"{{::zorva::soap::RegistrationStep::ItemName, "
                                    f"{getter(self.qual(t) + '::typeInfo()')}, 0, {c_string(m.name)}, {c_string(item)}}}")
            else:
                rows.append(f"{{::zorva::soap::RegistrationStep::Type, "
                            f"{getter('::' + self.cpp_ns(t.ns) + '::meta::' + t.name + '()')}, {n}, {internal}, {xml}}}")
        flush()
        c += ["}", "",
              f"void {unit.name}_Startup()", "{",
              f"    if (g_{unit.name}Counter-- != 0)", "        return;",
              f"    register{unit.name}(::zorva::soap::TypeRegistry::instance(), "
              "::zorva::soap::InvokableRegistry::instance());", "}", "",
              f"void {unit.name}_Shutdown()", "{", f"    ++g_{unit.name}Counter;", "}", ""]
        return c

    def interface_registration(self, itf):
        q = f"::{self.cpp_ns(itf.ns)}::{itf.name}::interfaceInfo()"
        c = [f"    interfaces.registerInterface({q}, {self.uri_expr(itf.ns)}, {qstring(itf.encoding)});",
             f"    interfaces.registerDefaultSoapAction({q}, {self.action_expr(itf)});"]
        if itf.style == "document":
            c.append(f"    interfaces.registerInvokeOptions({q}, ::zorva::soap::InvokeOption::Document);")
        # The operations go in one table walked by a loop, like the types.
        uris = []
        rows = []

        def element(op_name, name, ref, where, item, with_ns, flags):
            t = self.m.resolve(ref, where) if with_ns else None
            n = -1
            if t is not None and not isinstance(t, str):
                if t.ns not in uris:
                    uris.append(t.ns)
                n = uris.index(t.ns)
                if isinstance(t, Array):
                    item = item or t.item_name
            elif with_ns:
                item = None  # a simple type carries no namespace option
            rows.append(f"{{::zorva::soap::OperationStep::Param, {c_string(op_name)}, {c_string(name)}, {n}, "
                        f"{c_string(item) if item else 'nullptr'}, 0x{flags:X}}}")

        for op in itf.operations:
            if not op.registered:
                continue
            rows.append(f"{{::zorva::soap::OperationStep::Method, {c_string(op.name)}, {c_string(op.result.name)}, -1, "
                        f"nullptr, 0x{op.flags:X}}}")
            for p in op.params:
                if p.flags is None:
                    continue
                element(op.name, p.name, p.type_ref, p.where, None, p.ns_option, p.flags)
            element(op.name, op.result.name, op.result.type_ref, op.where, op.result_item, op.result.ns_option,
                    op.result.flags)
        if rows:
            c.append("    {")
            c.append("        static const ::zorva::soap::OperationStep steps[] = {")
            c.extend(f"            {row}," for row in rows)
            c.append("        };")
            if uris:
                c.append("        const QString uris[] = {" + ", ".join(self.uri_expr(a) for a in uris) + "};")
            c.append(f"        ::zorva::soap::registerOperationSteps(interfaces, {q}, steps, "
                     f"{'uris' if uris else 'std::span<const QString>()'});")
            c.append("    }")
        return c

    def action_expr(self, itf):
        """The SOAP-action pattern; "{namespace}" in it stands for the interface namespace (a setting or not)."""
        if "{namespace}" not in itf.action:
            return qstring(itf.action)
        before, after = itf.action.split("{namespace}", 1)
        parts = [p for p in (qstring(before) if before else None, self.uri_expr(itf.ns),
                             qstring(after) if after else None) if p]
        return "(" + " + ".join(parts) + ")"


def alias_ident(alias):
    return "".join(ch if ch.isalnum() else "_" for ch in alias)


class Arguments(argparse.ArgumentParser):
    """argparse, naming a faulty argument without repeating what was typed:
    its own messages quote a value given to a flag and every argument it does
    not know whole (a password typed in the wrong place included)."""

    def error(self, message):
        if "'" in message or '"' in message:
            message = message.split(":", 1)[0] + ": not as --help shows it"
        self.exit(2, f"soapgen: {message}\n")


def unknown_argument(argument):
    """An argument argparse did not take, named by its option alone."""
    if argument.startswith("--"):
        return "unknown option " + argument.split("=", 1)[0]
    if argument.startswith("-"):
        return "unknown option " + argument[:2]
    return "an argument that is no option"


def main(argv):
    # Without abbreviations: a prefix shared by several options would be
    # quoted whole in the message that it is ambiguous.
    parser = Arguments(description=__doc__.splitlines()[0], allow_abbrev=False)
    parser.add_argument("--out", required=True, help="output folder (in the build tree)")
    parser.add_argument("--namespace", default="zorva::services", help="root C++ namespace")
    parser.add_argument("--prefix", default="services", help="include folder of the generated headers")
    parser.add_argument("--list", action="store_true", help="print the files that would be written")
    parser.add_argument("descriptions", nargs="+")
    args, unknown = parser.parse_known_args(argv)
    if unknown:
        print(f"soapgen: {unknown_argument(unknown[0])} (see --help)", file=sys.stderr)
        return 2

    model = Model()
    try:
        for path in args.descriptions:
            model.parse_file(path)
        model.check()
        files = Generator(model, args.namespace, args.prefix).run()
    except DescriptionError as e:
        print(f"soapgen: {e}", file=sys.stderr)
        return 1
    if args.list:
        print(";".join(os.path.join(args.out, p) for p in sorted(files)))
        return 0
    for rel, text in files.items():
        path = os.path.join(args.out, rel)
        data = text.encode("utf-8")
        try:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            old = None
            if os.path.exists(path):
                with open(path, "rb") as f:
                    old = f.read()
            if old != data:  # untouched files keep their time stamps: no needless rebuilds
                with open(path, "wb") as f:
                    f.write(data)
        except OSError as e:
            print(f"soapgen: cannot write {path}: {e.strerror or e}", file=sys.stderr)
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
