/*
 * Exports marked symbols when PRAVOLIN_BUILD is defined, otherwise imports them.
 */
#pragma once
#include <QtGlobal>

#if defined(PRAVOLIN_BUILD)
#define PRAVOLIN_EXPORT Q_DECL_EXPORT
#else
#define PRAVOLIN_EXPORT Q_DECL_IMPORT
#endif
