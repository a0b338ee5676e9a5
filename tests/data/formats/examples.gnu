examples/with-error.vnl:14:33: error: "yes" - Unrecognized boolean operand
examples/with-warnings.vnl:12:11: warning: "base_monster" - Duplicate base class
examples/with-warnings.vnl:21:28: warning: "Dog" - Duplicate smart name
examples/with-warnings.vnl:26:41: warning: "base_boss" - Previously undefined base class
examples/with-warnings.vnl:31:30: warning: "Knight in shining armour, with a lance" : Exceeds maximum length
tests/data/many-errors.vnl:7:12: error: Unrecognized key type.
tests/data/many-errors.vnl:13:26: error: "maybe" - Unrecognized boolean operand
tests/data/many-errors.vnl:18:1: error: "$DefEnt" - Unrecognized identifier
tests/data/many-errors.vnl:19:22: warning: "Candle" - Duplicate smart name
tests/data/many-errors.vnl:20:33: warning: "lamp" - Previously undefined base class
tests/data/many-errors.vnl:21:1: error: "def_law" - Unrecognized identifier
tests/data/many-errors.vnl:24:12: error: Illegal game file type or none defined
