/*
 * Exports marked symbols while KELVARO_IMG_BUILD is defined, otherwise imports them.
 */
#pragma once
#include <QtGlobal>

#if defined(KELVARO_IMG_BUILD)
#define KELVARO_IMG_EXPORT Q_DECL_EXPORT
#else
#define KELVARO_IMG_EXPORT Q_DECL_IMPORT
#endif
