// A prescription window that opens the drug search, as it may, and borrows the red form's
// own box keys, as it may not.
#include "prescrizioni/righe.h"
#include "farmaci/tfrmtrovafarmaci.h"
#include "ricette/boxkeys.h"
