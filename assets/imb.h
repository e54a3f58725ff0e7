#pragma once
// IMB, the fixed-assets window.
