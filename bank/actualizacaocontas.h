#pragma once
// The upgrade of an account file of the older 427-byte record form.
