// A screen including what it stands on: the right way.
#include "character/CharacterRecord.h"
#include "console/Console.h"
#include "printer/PrinterChannel.h"
#include "text/NumberText.h"
