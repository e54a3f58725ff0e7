#pragma once
// The printed list of bank accounts.
