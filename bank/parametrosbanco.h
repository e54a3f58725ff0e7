#pragma once
// The movement kinds ("BNK_dscr.db_") and account types ("BNK_tipo.db_") as their editors read and write them, and the bank listing colours' save.
