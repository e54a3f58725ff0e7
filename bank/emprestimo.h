#pragma once
// The loan calculator's table: a constant monthly payment and its months.
