#pragma once
// The printed loan table.
