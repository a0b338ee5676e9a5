examples/with-error.vnl:14:33: error: "yes" - Unrecognized boolean operand
examples/with-warnings.vnl:12:11: warning: "base_monster" - Duplicate base class
examples/with-warnings.vnl:21:28: warning: "Dog" - Duplicate smart name
examples/with-warnings.vnl:26:41: warning: "base_boss" - Previously undefined base class
examples/with-warnings.vnl:31:30: warning: "Knight in shining armour, with a lance" : Exceeds maximum length
tests/data/many-errors.vnl:7:12: error: Unrecognized key type.
